// The networked database binding: the REST protocol of hosted realtime JSON-tree databases.
//   read   GET <base>/<path>.json[?orderBy="<child>"&limitToLast=<n>][&auth=<token>]
//   write  PUT <base>/<path>.json[?auth=<token>] with the raw JSON as the body
// Answers come back through the HTTP client, on the main thread. The token travels only in
// the query (the protocol's way), only over https or to this machine, and never reaches a
// log line or an error text.
#include "platform/engine/Log.h"
#include "platform/services/HttpClient.h"
#include "platform/services/JsonNesting.h"
#include "platform/services/RealtimeDatabase.h"
#include "platform/services/Services.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <vector>

namespace Tovrin::Platform {
namespace {

// Keeps letters, digits, '-', '_' and '~' and turns each other byte into '%' and two hex digits,
// so "a b" becomes "a%20b". The dot and the slash are escaped too, which is why Url passes one
// path segment at a time and adds the separators itself.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    // Through unsigned char, since a negative char is not a valid argument for isalnum and would
    // give a negative index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The host part of an http(s) URL, lower-cased, without port or brackets.
std::string HostOf(std::string_view url) {
  const size_t start = url.find("://");
  if (start == std::string_view::npos) return "";
  std::string_view rest = url.substr(start + 3);
  // Cut at the path, query or fragment first, so that an '@' or ':' further on is not taken for
  // part of the host.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  // A bracketed IPv6 host has colons of its own, so it is handled before the port is cut:
  // "[::1]:9000" gives "::1".
  if (!rest.empty() && rest.front() == '[') return Lower(rest.substr(1, rest.find(']') - 1));
  return Lower(rest.substr(0, rest.find(':')));
}

// A short reason from the server's answer: hosted databases answer {"error": "..."}.
std::string ServerReason(const HttpResponse& response) {
  // A zero status means there is no HTTP status to report, so the client's own error text is used.
  std::string reason = response.status ? fmt::format("HTTP status {}", response.status) : response.error;
  const auto body = ParseJsonOrDiscarded<nlohmann::json>(response.body);
  if (body.is_object() && body.contains("error") && body["error"].is_string()) {
    // The server's text is capped at 200 bytes and its control characters become spaces, which
    // keeps the reason on one line.
    std::string said = body["error"].get<std::string>().substr(0, 200);
    for (char& c : said)
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    reason += ": " + said;
  }
  return reason;
}

// Requests take one of two ways: Send hands them to the HTTP client, or FailLater queues a refusal
// for Step. Both count in pending_ until just before the callback runs. A bad configuration does
// not stop construction: setupError_ is kept, and Send refuses each request with it.
class RestRealtimeDatabase final : public RealtimeDatabase {
 public:
  explicit RestRealtimeDatabase(RealtimeDatabaseSettings settings) : settings_(std::move(settings)) {
    while (!settings_.baseUrl.empty() && settings_.baseUrl.back() == '/') settings_.baseUrl.pop_back();
    // Without "://" the whole text counts as the scheme, which then fails the check below; a bare
    // "http" passes as a scheme but has no host.
    const std::string scheme = Lower(settings_.baseUrl.substr(0, settings_.baseUrl.find("://")));
    const std::string host = HostOf(settings_.baseUrl);
    if ((scheme != "http" && scheme != "https") || host.empty()) {
      setupError_ = "the database URL is not an http or https URL";
    } else if (!settings_.token.empty() && scheme != "https" && host != "127.0.0.1" && host != "localhost" &&
               host != "::1") {
      // A token sent in the clear could be read on the way; only this machine is trusted.
      setupError_ = "the database token is sent over https only (or to this machine)";
    }
    if (!setupError_.empty()) Log::Error("database: {}", setupError_);
    else Log::Info("database: networked at {}", settings_.baseUrl);
  }

  // Cancels what is still under way. The callbacks capture this, so they also check a weak pointer
  // before touching it.
  ~RestRealtimeDatabase() override {
    for (HttpRequestId id : inFlight_) Services::Http().Cancel(id);
  }

  void Read(DatabaseRead read, DatabaseCallback done) override {
    if (!IsValidDatabasePath(read.path)) return FailLater(std::move(done), "the path is not a valid database path");
    if (read.limitToLast < 0) return FailLater(std::move(done), "the limit must not be negative");
    std::vector<std::string> query;
    // A limit needs an order to count from, so a limit alone orders by "$key": a limit of 5 gives
    // orderBy=%22%24key%22&limitToLast=5.
    if (!read.orderByChild.empty() || read.limitToLast > 0) {
      if (!read.orderByChild.empty() && !IsValidDatabaseKey(read.orderByChild))
        return FailLater(std::move(done), "the child to order by is not a valid database key");
      const std::string child = read.orderByChild.empty() ? "$key" : read.orderByChild;
      // dump() adds the JSON quotes the protocol expects around the child name, and the encoding
      // then makes them fit for a query.
      query.push_back("orderBy=" + PercentEncode(nlohmann::json(child).dump()));
      if (read.limitToLast > 0) query.push_back("limitToLast=" + std::to_string(read.limitToLast));
    }
    Send(HttpRequest{Url(read.path, query), settings_.timeoutSeconds, false}, std::move(done));
  }

  void SetRawJson(std::string path, std::string json, DatabaseCallback done) override {
    if (!IsValidDatabasePath(path)) return FailLater(std::move(done), "the path is not a valid database path");
    HttpRequest request{Url(path, {}), settings_.timeoutSeconds, false};
    request.method = HttpMethod::Put;
    // The text is sent as it is, with no check here that it is valid JSON.
    request.body = std::move(json);
    request.headers = {{"Content-Type", "application/json"}};
    Send(std::move(request), std::move(done));
  }

  void Step() override {
    std::vector<std::pair<DatabaseCallback, DatabaseAnswer>> failed;
    // The list is swapped out first, so a callback that issues another refused request adds to the
    // next Step's list and not to the one being walked.
    failed.swap(failedEarly_);
    for (auto& [done, answer] : failed) {
      --pending_;
      if (done) done(answer);
    }
  }

  size_t PendingCount() const override { return pending_; }
  std::string_view BindingName() const override { return "networked"; }

 private:
  // With a limit of 5, the path "a/b c" becomes
  // <base>/a/b%20c.json?orderBy=%22%24key%22&limitToLast=5. An empty path addresses the root as
  // <base>/.json. The query is taken by value because the token is appended to it.
  std::string Url(const std::string& path, std::vector<std::string> query) const {
    std::string url = settings_.baseUrl + "/";
    size_t start = 0;
    while (start < path.size()) {
      size_t slash = path.find('/', start);
      if (slash == std::string::npos) slash = path.size();
      if (start > 0) url += '/';
      url += PercentEncode(std::string_view(path).substr(start, slash - start));
      start = slash + 1;
    }
    url += ".json";
    if (!settings_.token.empty()) query.push_back("auth=" + PercentEncode(settings_.token));
    for (size_t i = 0; i < query.size(); ++i) url += (i == 0 ? '?' : '&') + query[i];
    return url;
  }

  void Send(HttpRequest request, DatabaseCallback done) {
    if (!setupError_.empty()) return FailLater(std::move(done), setupError_);
    ++pending_;
    // The identifier is known only once the client's Send returns, after the callback has been
    // built, so the two share it through a pointer.
    auto id = std::make_shared<HttpRequestId>(0);
    std::weak_ptr<RealtimeDatabase> alive = weak_from_this();
    // Read before the request is moved into the client.
    const bool isRead = request.method == HttpMethod::Get;
    *id = Services::Http().Send(std::move(request),
                               [this, alive, id, isRead, done = std::move(done)](const HttpResponse& response) {
                                 // If the database is gone, the answer is dropped without calling
                                 // done, and no member is touched.
                                 if (alive.expired()) return;
                                 std::erase(inFlight_, *id);
                                 --pending_;
                                 DatabaseAnswer answer;
                                 answer.ok = response.ok;
                                 if (response.ok && isRead) answer.json = response.body.empty() ? "null" : response.body;
                                 else answer.error = ServerReason(response);
                                 if (done) done(answer);
                               });
    inFlight_.push_back(*id);
  }

  // Queues the refusal instead of calling done at once, so the caller's callback does not run
  // inside its own Read or SetRawJson call.
  void FailLater(DatabaseCallback done, std::string why) {
    ++pending_;
    failedEarly_.emplace_back(std::move(done), DatabaseAnswer{false, std::move(why), ""});
  }

  RealtimeDatabaseSettings settings_;
  std::string setupError_;
  std::vector<HttpRequestId> inFlight_;
  std::vector<std::pair<DatabaseCallback, DatabaseAnswer>> failedEarly_;  // answered at the next Step
  // Requests in flight plus refusals not yet delivered.
  size_t pending_ = 0;
};

}  // namespace

// Must be owned by a shared_ptr: Send relies on weak_from_this, and without such an owner each
// answer would look as if it came too late.
std::shared_ptr<RealtimeDatabase> RealtimeDatabase::CreateRest(RealtimeDatabaseSettings settings) {
  return std::make_shared<RestRealtimeDatabase>(std::move(settings));
}

}  // namespace Tovrin::Platform
