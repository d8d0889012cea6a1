// The desktop HTTP client: libcurl's multi interface, stepped from the main thread.
#include "platform/engine/Log.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LocalContentReader.h"
#include "platform/services/Pictures.h"

#include <curl/curl.h>

#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#ifndef QJ_VERSION
// Must be a string literal: Configure joins it to the user agent text at compile time.
#define QJ_VERSION "0"
#endif

namespace Tovrin::Platform {
namespace {

struct EasyCleanup {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiCleanup {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct ListCleanup {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Easy = std::unique_ptr<CURL, EasyCleanup>;
using HeaderList = std::unique_ptr<curl_slist, ListCleanup>;

const char* MethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Patch: return "PATCH";
    case HttpMethod::Delete: return "DELETE";
  }
  // Reached only by a value that is none of the enumerators.
  return "GET";
}
using Multi = std::unique_ptr<CURLM, MultiCleanup>;

// libcurl delivers the body in pieces. Returning anything but the full byte count would make it
// abort the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// One header line of the response. A redirect or a 100 Continue starts a new response, whose
// status line empties what the one before left.
size_t AppendHeader(char* data, size_t size, size_t count, void* target) {
  auto& headers = *static_cast<std::vector<std::pair<std::string, std::string>>*>(target);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    headers.clear();
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  // Skipped lines count as consumed too, or libcurl would stop.
  return size * count;
}

// Holds what libcurl points into while a request runs: the request body, header list, response
// buffers and error text. It lives behind a unique_ptr so that its address stays the same when it
// moves into transfers_.
struct Transfer {
  HttpRequestId id = 0;
  HttpRequest request;
  std::string escapedUrl;
  HttpCallback done;
  Easy easy;
  HeaderList headers;
  std::string body;
  std::vector<std::pair<std::string, std::string>> responseHeaders;
  char errorText[CURL_ERROR_SIZE] = {};
};

// An answer cut loose from its Transfer, so the callback can run after the easy handle is gone.
struct Finished {
  HttpRequestId id;
  HttpCallback done;
  HttpResponse response;
};

// Runs network and file requests on one multi handle and passes built-in content to local_. Get
// queues work; Step advances it, gathers the answers from failedEarly_, local_ and the multi
// handle, then runs the callbacks. Nothing here locks the request lists, so Get, Cancel and Step
// belong on one thread.
class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient() {
    static std::once_flag once;
    // Global setup is per process, so further clients must not repeat it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_.reset(curl_multi_init());
  }

  // Detaches the easy handles before the members are destroyed. Callbacks still waiting here are
  // dropped, not called.
  ~CurlHttpClient() override {
    for (auto& [id, transfer] : transfers_) curl_multi_remove_handle(multi_.get(), transfer->easy.get());
  }

  // Ids count up from 1. A refused request gets one too, and its failure waits for the next Step,
  // so the caller has the id before that callback runs.
  HttpRequestId Get(HttpRequest request, HttpCallback done) override {
    const HttpRequestId id = ++lastId_;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->escapedUrl = EscapeUrl(request.url);
    transfer->request = std::move(request);
    transfer->done = std::move(done);

    // Must come before the asset lookup, which does not look at the method.
    if (transfer->request.method != HttpMethod::Get && IsBuiltInContentUrl(transfer->escapedUrl)) {
      FailLater(*transfer, "local files are only read");
      return id;
    }
    // Uses the URL as given, not the escaped one. On a match the callback moves to local_ and the
    // rest of the transfer is dropped.
    if (auto entry = Files::AssetEntryOfUrl(transfer->request.url)) {
      local_.Start(id, Files::SharedAssets(), std::move(*entry), transfer->request.expectPicture, std::move(transfer->done));
      return id;
    }
    if (IsJarFileUrl(transfer->escapedUrl)) {
      FailLater(*transfer, "not inside this game's own package");
      return id;
    }
    // File URLs need no network, so they go on while offline.
    if (!IsReachable() && !IsFileUrl(transfer->escapedUrl)) {
      FailLater(*transfer, "the network is not reachable");
      return id;
    }
    transfer->easy.reset(curl_easy_init());
    // A null multi_ ends here, so transfers_ holds only requests added to a live one.
    if (!multi_ || !transfer->easy || !Configure(*transfer) ||
        curl_multi_add_handle(multi_.get(), transfer->easy.get()) != CURLM_OK) {
      FailLater(*transfer, "the request could not be set up");
      return id;
    }
    transfers_.emplace(id, std::move(transfer));
    return id;
  }

  // Looks wherever a request can wait. During delivery its answer may already be in Step's local
  // list, out of reach, so the id is noted for Step to skip.
  void Cancel(HttpRequestId id) override {
    if (auto found = transfers_.find(id); found != transfers_.end()) {
      // The easy handle has to leave multi_ before erase destroys it.
      curl_multi_remove_handle(multi_.get(), found->second->easy.get());
      transfers_.erase(found);
    }
    std::erase_if(failedEarly_, [id](const Finished& f) { return f.id == id; });
    local_.Cancel(id);
    if (delivering_) cancelledWhileDelivering_.insert(id);
  }

  // curl_multi_perform does what it can now and returns, so transfers advance only while Step
  // keeps being called. Early failures are answered first, then local content, then finished
  // transfers.
  void Step() override {
    std::vector<Finished> finished = std::move(failedEarly_);
    failedEarly_.clear();
    for (auto& [id, done, response] : local_.TakeFinished()) finished.push_back(Finished{id, std::move(done), std::move(response)});
    if (!transfers_.empty()) {
      int running = 0;
      curl_multi_perform(multi_.get(), &running);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* raw = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
        // Copied out first, because removing the handle invalidates the message.
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi_.get(), message->easy_handle);
        if (!raw) continue;
        // Takes the transfer out of the map; the node frees it at the end of this turn, when its
        // handle has already left multi_.
        auto node = transfers_.extract(raw->id);
        if (node.empty()) continue;
        finished.push_back(Complete(*node.mapped(), result));
      }
    }
    // Callbacks may start or cancel requests; the answers collected so far are delivered first.
    delivering_ = true;
    // The list is local, so a callback that calls Get does not disturb this loop.
    for (auto& f : finished) {
      if (cancelledWhileDelivering_.contains(f.id) || !f.done) continue;
      f.done(f.response);
    }
    delivering_ = false;
    cancelledWhileDelivering_.clear();
  }

  // Step moves early failures and finished transfers out before delivering them, so a callback no
  // longer sees them counted.
  size_t PendingCount() const override { return transfers_.size() + failedEarly_.size() + local_.PendingCount(); }

 private:
  // Only the URL, method name, protocol list and header allocation can make this false; the other
  // options are set unchecked.
  bool Configure(Transfer& t) {
    CURL* c = t.easy.get();
    bool ok = curl_easy_setopt(c, CURLOPT_URL, t.escapedUrl.c_str()) == CURLE_OK;
    // Leads Step from a finished easy handle back to its Transfer.
    curl_easy_setopt(c, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t.body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, AppendHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t.responseHeaders);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const HttpMethod method = t.request.method;
    if (method == HttpMethod::Get) {
      curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
      ok = ok && curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, MethodName(method)) == CURLE_OK;
      if (method != HttpMethod::Delete) {
        // libcurl keeps this pointer without copying, so the body must not change until the
        // transfer ends. The explicit size allows zero bytes in it. A body given with Get or
        // Delete is not sent.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, t.request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
      }
    }
    for (const auto& [name, value] : t.request.headers) {
      curl_slist* grown = curl_slist_append(t.headers.get(), (name + ": " + value).c_str());
      if (!grown) return false;
      // For a second header the append returns the same head pointer as before. Without the
      // release, reset would free the list it had just taken; when the append fails, t.headers
      // still owns the old one.
      t.headers.release();
      t.headers.reset(grown);
    }
    if (t.headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, t.headers.get());
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    // Local files only when read directly: never written (a PUT to file:// would write the file),
    // and a server can never redirect there.
    ok = ok && curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, method == HttpMethod::Get ? "http,https,file" : "http,https") == CURLE_OK;
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_USERAGENT, "QuirraJigsaw/" QJ_VERSION);
    if (t.request.timeoutSeconds > 0) {
      // libcurl reads 0 as no limit, so tiny values are raised: 0.0004 s rounds to 0 and becomes 1
      // ms, while 1.5 s gives 1500.
      const long ms = std::max(1L, static_cast<long>(std::lround(t.request.timeoutSeconds * 1000.0)));
      curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
    }
    return ok;
  }

  // The first error that applies wins. Body and headers are handed over even on failure, and ok
  // means only that no error text was set.
  Finished Complete(Transfer& t, CURLcode result) {
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    response.body = std::move(t.body);
    response.headers = std::move(t.responseHeaders);
    const bool file = IsFileUrl(t.escapedUrl);
    if (result == CURLE_OPERATION_TIMEDOUT) {
      response.error = fmt::format("timed out after {} s", t.request.timeoutSeconds);
    } else if (result != CURLE_OK) {
      response.error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
    } else if (!file && (status < 200 || status >= 300)) {
      // libcurl reports a 404 as CURLE_OK here, so the status decides: 200 to 299 passes. File
      // URLs have no HTTP status and are exempt.
      response.error = fmt::format("HTTP status {}", status);
    } else if (t.request.expectPicture && t.request.method == HttpMethod::Get) {
      response.picture = Pictures::Decode(std::span(reinterpret_cast<const uint8_t*>(response.body.data()),
                                                   response.body.size()));
      if (!response.picture) response.error = "the body is not a picture";
    }
    response.ok = response.error.empty();
    if (!response.ok) Log::Warning("HTTP {} {} failed: {}", MethodName(t.request.method), UrlForLog(t.escapedUrl), response.error);
    return Finished{t.id, std::move(t.done), std::move(response)};
  }

  // Moves the callback out of t, so t can give no second answer.
  void FailLater(Transfer& t, std::string why) {
    Log::Warning("HTTP {} {} failed: {}", MethodName(t.request.method), UrlForLog(t.escapedUrl), why);
    HttpResponse response;
    response.error = std::move(why);
    failedEarly_.push_back(Finished{t.id, std::move(t.done), std::move(response)});
  }

  LocalContentReader local_;
  Multi multi_;
  // Owns each running transfer until Step extracts it or Cancel erases it.
  std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
  std::vector<Finished> failedEarly_;  // answered at the next Step, like every other answer
  // Filled only while delivering_ is true and cleared after the callbacks.
  std::set<HttpRequestId> cancelledWhileDelivering_;
  bool delivering_ = false;
  HttpRequestId lastId_ = 0;
};

}  // namespace

std::unique_ptr<HttpClient> HttpClient::CreateCurl() { return std::make_unique<CurlHttpClient>(); }

}  // namespace Tovrin::Platform
