#pragma once
// The HTTP client: requests (GET of http, https and file:// URLs; PUT, POST, PATCH and DELETE
// of http and https URLs, with a body and headers) that run in the background and are
// answered on the main thread. Built-in content addressed by URL (file:// inside the assets
// folder, jar:file:// inside this run's packed archive) is read through the assets, decoded on a
// worker and answered like a file (status 0). Step() is called once per frame by the app loop; it never
// blocks, and every answer's callback runs from inside it.
#include "platform/engine/Pixels.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tovrin::Platform {

struct HttpResponse {
  bool ok = false;           // transfer done, status 2xx (file:// reads: the file was read), and
                             // for a picture request the body decoded as a picture
  long status = 0;           // HTTP status; 0 for file:// and when nothing was answered
  std::string error;         // why it failed, for the log; empty when ok
  std::string body;          // the body as received (also on an HTTP error status)
  std::optional<PixelBuffer> picture;  // the decoded picture, picture requests only
  // The last response's headers (after redirects), names and values as sent, in order;
  // none for built-in content and when nothing was answered.
  std::vector<std::pair<std::string, std::string>> headers{};

  // The first header of that name, case-insensitive as HTTP names are.
  std::optional<std::string> Header(std::string_view name) const {
    const auto sameName = [name](const auto& header) {
      return std::ranges::equal(header.first, name, [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
    };
    const auto found = std::ranges::find_if(headers, sameName);
    if (found == headers.end()) return std::nullopt;
    return found->second;
  }

 private:
  static char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

enum class HttpMethod { Get, Put, Post, Patch, Delete };

struct HttpRequest {
  std::string url;              // percent-escaped on the way out (existing %XX escapes are kept)
  double timeoutSeconds = 0;    // whole transfer; 0 = no time-out
  bool expectPicture = false;   // decode the body (JPEG or PNG) into HttpResponse::picture
  HttpMethod method = HttpMethod::Get;
  std::string body{};           // sent with PUT, POST and PATCH
  std::vector<std::pair<std::string, std::string>> headers{};  // extra request headers, name and value
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpRequestId = uint64_t;

class HttpClient {
 public:
  // The desktop binding (libcurl multi interface).
  static std::unique_ptr<HttpClient> CreateCurl();
  virtual ~HttpClient() = default;

  // Starts the request (a GET unless request.method names another method); the callback is
  // called later from Step(), exactly once, unless cancelled.
  virtual HttpRequestId Get(HttpRequest request, HttpCallback done) = 0;
  // The same, by the name that reads right for the other methods.
  HttpRequestId Send(HttpRequest request, HttpCallback done) { return Get(std::move(request), std::move(done)); }
  // Drops a request; its callback is never called. Unknown ids are ignored.
  virtual void Cancel(HttpRequestId id) = 0;
  // Advances the transfers without waiting and delivers what finished.
  virtual void Step() = 0;
  virtual size_t PendingCount() const = 0;

  // Network reachability. On the desktop a setting (default reachable); while it is off,
  // requests for remote URLs fail as the device would offline, and file:// URLs still work.
  bool IsReachable() const { return reachable_; }
  void SetReachable(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_ = true;
};

// Percent-escapes the characters a URL may not carry as they are (spaces, quotes, angle
// brackets, non-ASCII bytes, a '%' that starts no escape ...); reserved characters are kept.
std::string EscapeUrl(std::string_view url);
// One piece of data put into a URL (a path element, a query value, a mail subject) or into a
// file name: every byte except ASCII letters, digits and - . _ ~ written as %XX (upper-case hex
// of each UTF-8 byte), so it can never carry a separator of its own.
std::string EscapeDataString(std::string_view text);
// The URL as a log line may show it: no query, fragment or user part, where credentials travel.
std::string UrlForLog(std::string_view url);
// %XX escapes turned back into bytes; anything else kept as it is.
std::string DecodePercentEscapes(std::string_view text);
// Scheme tests, case-insensitive. Built-in content URLs are read, never cached.
bool IsFileUrl(std::string_view url);
bool IsJarFileUrl(std::string_view url);
bool IsBuiltInContentUrl(std::string_view url);

}  // namespace Tovrin::Platform
