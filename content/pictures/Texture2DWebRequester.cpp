/*
 * Fetches a picture over HTTP and hands it to each callback waiting for its URL. Request files the
 * callback under the URL and starts DownloadRoutine only when that URL has no entry yet; the
 * routine sends the request, looks once a frame for the answer or the deadline, builds the texture
 * and then answers. The entry in the map shows that the download is still wanted, so the routine
 * must find it there, with its own token, before it answers.
 */
#include "content/pictures/Texture2DWebRequester.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Services.h"
#include "shell/SimpleTaskExecutor.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

namespace {

using Tovrin::Engine::NextFrame;
using Tovrin::Engine::Routine;
using Tovrin::Engine::Time;
using Tovrin::Platform::HttpResponse;
using Tovrin::Platform::Services;

// The callbacks waiting for each URL's download. The token tells a download that was forgotten
// by a reset from a new one of the same URL.
struct Waiting {
  std::uint64_t token = 0;
  std::vector<Texture2DRequestCallback> callbacks;
};
struct Downloads {
  std::map<std::string, Waiting, std::less<>> byUrl;
  // Reset clears the map but not this count, so a download started after a reset cannot get the
  // token of one started before it.
  std::uint64_t lastToken = 0;
};
Downloads& State() {
  static Downloads downloads;
  return downloads;
}

Routine DownloadRoutine(std::string url, std::int32_t id, std::uint64_t token) {
  co_await NextFrame();
  // Shared with the HTTP callback, so the slot lasts as long as either side holds it.
  auto answer = std::make_shared<std::optional<HttpResponse>>();
  Tovrin::Platform::HttpRequest request;
  request.url = url;  // escaped on the way out by the client
  request.timeoutSeconds = Texture2DWebRequester::kTimeoutSeconds;
  request.expectPicture = true;
  auto& http = Services::Http();
  const auto requestId = http.Get(std::move(request), [answer](const HttpResponse& response) { *answer = response; });
  const double deadline = Time::RealTime() + Texture2DWebRequester::kTimeoutSeconds;
  while (!answer->has_value() && Time::RealTime() < deadline) co_await NextFrame();

  Tovrin::Engine::TexturePtr texture;
  if (!answer->has_value()) {
    Services::Http().Cancel(requestId);
    Tovrin::Log::Warning("pictures: {} timed out after {} s", url, Texture2DWebRequester::kTimeoutSeconds);
  } else if (!(*answer)->ok || !(*answer)->picture) {
    Tovrin::Log::Warning("pictures: cannot load {}: {}", url,
                         (*answer)->error.empty() ? std::string("not a picture") : (*answer)->error);
  } else {
    // The desktop has no GPU compression: the picture keeps its 8-bit RGBA pixels.
    texture = Tovrin::Engine::Texture::FromPixels(std::move(*(*answer)->picture));
    co_await NextFrame();
  }

  auto& downloads = State().byUrl;
  // Looked up only now, because callbacks may have joined, or a reset emptied the map, while the
  // routine waited.
  const auto waiting = downloads.find(url);
  if (waiting == downloads.end() || waiting->second.token != token) co_return;  // forgotten by a reset
  std::vector<Texture2DRequestCallback> callbacks = std::move(waiting->second.callbacks);
  // Removed before the callbacks run: one that asks for the same URL again then starts a new
  // download instead of joining a list already taken away.
  downloads.erase(waiting);
  for (auto& callback : callbacks) callback(url, id, texture);
}

}  // namespace

void Texture2DWebRequester::Request(const std::string& url, std::int32_t id, Texture2DRequestCallback callback) {
  if (!callback) return;
  auto& state = State();
  if (auto running = state.byUrl.find(url); running != state.byUrl.end()) {
    running->second.callbacks.push_back(std::move(callback));
    return;
  }
  const std::uint64_t token = ++state.lastToken;
  // Filed before the routine starts, since a routine that finds no entry answers nobody.
  state.byUrl.emplace(url, Waiting{token, {std::move(callback)}});
  Tovrin::Utils::Tasks::SimpleTaskExecutor::RunCoroutine(DownloadRoutine(url, id, token));
}

bool Texture2DWebRequester::IsDownloading(std::string_view url) { return State().byUrl.contains(url); }

void Texture2DWebRequester::Reset() { State().byUrl.clear(); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
