/*
 * Plays a hosted JSON database over HTTP: the loopback server passes each request to Handle, which
 * reads or writes one in-memory tree. GET answers a node, sorted and limited if asked, and PUT
 * stores a value that passes the leaderboard rules. Tests seed and inspect the same tree directly,
 * past token and rules. Those calls and Handle hold mutex_ for their whole run, so a request never
 * sees a half-made change.
 */
#include "tests/leaderboard/HostedDatabaseFake.h"

#include <algorithm>
#include <regex>
#include <vector>

namespace Tovrin::Testing {

using nlohmann::json;

namespace {

std::string PercentDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string> Keys(const std::string& path) {
  std::vector<std::string> keys;
  size_t start = 0;
  while (start < path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    // Decodes after splitting, so an escaped slash stays inside its key: a%2Fb/c gives a/b and c.
    // Empty segments are dropped.
    if (slash > start) keys.push_back(PercentDecode(path.substr(start, slash - start)));
    start = slash + 1;
  }
  return keys;
}

json* Find(json& tree, const std::vector<std::string>& keys) {
  json* node = &tree;
  for (const auto& key : keys) {
    // contains() comes first because operator[] would add a null entry to the tree.
    if (!node->is_object() || !node->contains(key)) return nullptr;
    node = &(*node)[key];
  }
  return node;
}

void Put(json& tree, const std::vector<std::string>& keys, json value) {
  if (keys.empty()) {
    tree = std::move(value);
    return;
  }
  if (!tree.is_object()) tree = json::object();
  json& child = tree[keys.front()];
  Put(child, {keys.begin() + 1, keys.end()}, std::move(value));
  // Nulls and emptied objects are not kept. As the recursion unwinds this also removes parents:
  // null at a/b, with b the only child of a, erases b and then a.
  if (child.is_null() || (child.is_object() && child.empty())) tree.erase(keys.front());
}

// The shipped rules' checks of one write.
bool Allowed(const std::vector<std::string>& keys, const json& value) {
  // regex_match takes the whole key: monthly_12_ with four digits passes, monthly_13_ and
  // monthly_01_ do not.
  static const std::regex board("all_time|monthly_([1-9]|1[0-2])_[0-9]{4}");
  static const std::regex player("[0-9a-f]{32}");
  if (keys.size() != 3 || keys[0] != "leaderboard_v2" || !std::regex_match(keys[1], board) ||
      !std::regex_match(keys[2], player))
    return false;
  // Two members with both names present leaves no room for an extra one. A null is refused here
  // too, so a PUT cannot delete an entry.
  if (!value.is_object() || value.size() != 2 || !value.contains("score") || !value.contains("data")) return false;
  const json& score = value["score"];
  if (!score.is_number_integer() || score.get<int64_t>() < 0 || score.get<int64_t>() > 100000000) return false;
  const json& data = value["data"];
  if (!data.is_object() || data.size() != 2 || !data.contains("username") || !data.contains("type")) return false;
  const json& name = data["username"];
  const json& type = data["type"];
  // size() counts bytes, so 40 characters of three bytes each are already too long.
  return name.is_string() && !name.get<std::string>().empty() && name.get<std::string>().size() <= 100 &&
         type.is_number_integer() && type.get<int64_t>() >= 0 && type.get<int64_t>() <= 2;
}

int Rank(const json* v) {
  if (!v || v->is_null()) return 0;
  if (v->is_boolean()) return v->get<bool>() ? 2 : 1;
  if (v->is_number()) return 3;
  if (v->is_string()) return 4;
  return 5;
}

LoopbackServer::Reply Json(int status, const json& body, double delay) {
  return LoopbackServer::Reply{status, body.dump(), "application/json", delay};
}

}  // namespace

HostedDatabaseFake::HostedDatabaseFake(std::string token)
    : token_(std::move(token)), server_([this](const LoopbackServer::Request& r) { return Handle(r); }) {}

void HostedDatabaseFake::Seed(const std::string& path, json value) {
  std::lock_guard lock(mutex_);
  Put(tree_, Keys(path), std::move(value));
}

json HostedDatabaseFake::Stored(const std::string& path) {
  std::lock_guard lock(mutex_);
  const json* node = Find(tree_, Keys(path));
  return node ? *node : json(nullptr);
}

// The path must be written as Handle looks it up: without the leading slash or .json, and with its
// escapes left in.
void HostedDatabaseFake::AnswerRaw(const std::string& path, std::string body) {
  std::lock_guard lock(mutex_);
  raw_[path] = std::move(body);
}

void HostedDatabaseFake::RefuseWrites(bool refuse) {
  std::lock_guard lock(mutex_);
  refuseWrites_ = refuse;
}

void HostedDatabaseFake::DelayAnswers(double seconds) {
  std::lock_guard lock(mutex_);
  delay_ = seconds;
}

LoopbackServer::Reply HostedDatabaseFake::Handle(const LoopbackServer::Request& request) {
  std::lock_guard lock(mutex_);
  const size_t question = request.target.find('?');
  std::string path = request.target.substr(0, question);
  std::map<std::string, std::string> query;
  if (question != std::string::npos) {
    std::string rest = request.target.substr(question + 1);
    size_t start = 0;
    while (start <= rest.size()) {
      size_t amp = rest.find('&', start);
      if (amp == std::string::npos) amp = rest.size();
      const std::string pair = rest.substr(start, amp - start);
      const size_t eq = pair.find('=');
      if (eq != std::string::npos) query[pair.substr(0, eq)] = PercentDecode(pair.substr(eq + 1));
      start = amp + 1;
    }
  }
  constexpr std::string_view kSuffix = ".json";
  if (path.size() < kSuffix.size() || path.compare(path.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    return Json(404, {{"error", "404 Not Found"}}, delay_);
  // /a/b.json has 9 characters, so 9 - 1 - 5 = 3 are taken from position 1: a/b.
  path = path.substr(1, path.size() - 1 - kSuffix.size());
  // An empty token_ switches the check off. Otherwise a request without auth reads as an empty
  // string here and is refused.
  if (!token_.empty() && query["auth"] != token_) return Json(401, {{"error", "Permission denied"}}, delay_);
  const auto keys = Keys(path);

  if (request.method == "GET") {
    if (auto raw = raw_.find(path); raw != raw_.end()) return LoopbackServer::Reply{200, raw->second, "application/json", delay_};
    const json* node = Find(tree_, keys);
    if (!query.contains("orderBy")) return Json(200, node ? *node : json(nullptr), delay_);
    // orderBy arrives as a JSON string with its quotes, so it is parsed to get the bare field
    // name.
    const std::string child = json::parse(query["orderBy"]).get<std::string>();
    if (!node || !node->is_object()) return Json(200, json::object(), delay_);
    std::vector<std::pair<std::string, const json*>> children;
    for (auto it = node->begin(); it != node->end(); ++it) {
      const json* value = it.value().is_object() && it.value().contains(child) ? &it.value()[child] : nullptr;
      children.emplace_back(it.key(), value);
    }
    // Kinds sort by Rank, a missing field first, then numbers by value and strings by text. Equal
    // values fall back to the key, which keeps the order fixed.
    std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
      const int ra = Rank(a.second), rb = Rank(b.second);
      if (ra != rb) return ra < rb;
      if (ra == 3 && *a.second != *b.second) return a.second->template get<double>() < b.second->template get<double>();
      if (ra == 4 && *a.second != *b.second) return *a.second < *b.second;
      return a.first < b.first;
    });
    const size_t limit = query.contains("limitToLast") ? std::stoul(query["limitToLast"]) : children.size();
    json answer = json::object();
    // The highest values are last: scores 10, 30, 50 with a limit of 2 start at 3 - 2 = 1 and give
    // 30 and 50. The answer is a JSON object, which nlohmann keeps sorted by key, so the caller
    // has to order the entries again.
    for (size_t i = children.size() > limit ? children.size() - limit : 0; i < children.size(); ++i)
      answer[children[i].first] = (*node)[children[i].first];
    return Json(200, answer, delay_);
  }
  if (request.method == "PUT") {
    // With exceptions off, broken text gives a discarded value, which becomes a 400.
    const json value = json::parse(request.body, nullptr, false);
    if (value.is_discarded()) return Json(400, {{"error", "Invalid data; couldn't parse JSON object."}}, delay_);
    if (refuseWrites_ || !Allowed(keys, value)) return Json(401, {{"error", "Permission denied"}}, delay_);
    Put(tree_, keys, value);
    return Json(200, value, delay_);
  }
  return Json(405, {{"error", "Method not allowed"}}, delay_);
}

}  // namespace Tovrin::Testing
