/*
 * Serves pictures by URL, one request at a time, from memory, the disk cache or
 * Texture2DWebRequester, in that order. Load answers at once from memory or queues the request;
 * WorkOnHead asks the cache, OnCacheRead turns to the web requester on a miss, and Deliver answers
 * the head and starts the next. A non-empty queue means that a request is being worked on, so only
 * a Load that finds it empty starts the work. Answers carry the generation they were asked in, and
 * a reset makes older ones void.
 */
#include "content/pictures/Texture2DDatabase.h"

#include <deque>
#include <map>
#include <memory>

#include "content/pictures/Texture2DCacheRequester.h"
#include "content/pictures/Texture2DWebRequester.h"
#include "platform/engine/Log.h"
#include "shell/SimpleTaskExecutor.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

namespace {

using Tovrin::Engine::TexturePtr;

struct Request {
  std::string Url;
  std::int32_t Id;
  Texture2DRequestCallback Callback;
};

// A reset starts a new generation: answers for requests queued before it are dropped.
struct Store {
  std::map<std::string, TexturePtr, std::less<>> loaded;
  std::deque<Request> queue;
  std::uint64_t generation = 1;
  // The runner the head request waits on; when it is gone (its engine ended), nothing will
  // ever answer the queue.
  std::weak_ptr<void> runnerLife;
};
Store& State() {
  static Store store;
  return store;
}

void WorkOnHead();

// The first texture stored for a URL stays. A null is not stored, so a URL that failed is tried
// again by a later request.
void Remember(const std::string& url, const TexturePtr& texture) {
  if (texture && !State().loaded.contains(url)) State().loaded.emplace(url, texture);
}

// Hands the head request its picture, then moves on to the next request.
void Deliver(const TexturePtr& texture) {
  Store& store = State();
  // The contents are moved out but the emptied entry stays at the front, so the queue still counts
  // as busy.
  Request head = std::move(store.queue.front());
  Remember(head.Url, texture);
  if (texture && texture->IsReadable()) texture->Upload();  // the CPU copy goes (kept without a renderer)
  const std::uint64_t generation = store.generation;
  // A Load made inside the callback finds the queue busy and only appends; the lines below then
  // pick it up. The picture is already remembered, so a Load of the same URL is answered at once.
  if (head.Callback) head.Callback(head.Url, head.Id, texture);
  if (State().generation != generation) return;  // the callback reset the store
  store.queue.pop_front();
  if (!store.queue.empty()) WorkOnHead();
}

void OnDownloaded(std::uint64_t generation, const std::string& url, const TexturePtr& texture) {
  if (State().generation != generation) return;
  if (texture) {
    // The cache needs readable pixels, so this must come before Deliver, whose upload lets them
    // go. Local files are not cached, as they are on the device already.
    if (!Texture2DDatabase::IsLocalUrl(url)) Texture2DCacheRequester::AddCache(url, texture);
    Remember(url, texture);
  }
  Deliver(texture);
}

void OnCacheRead(std::uint64_t generation, const std::string& url, std::int32_t id, const TexturePtr& texture) {
  if (State().generation != generation) return;
  if (texture) {
    Remember(url, texture);
    Deliver(texture);
    return;
  }
  // A null from the cache is a plain miss. The generation is passed on, so a download that ends
  // after a reset is dropped as well.
  Texture2DWebRequester::Request(url, id, [generation](const std::string& u, std::int32_t, TexturePtr t) {
    OnDownloaded(generation, u, t);
  });
}

void WorkOnHead() {
  Store& store = State();
  const Request& head = store.queue.front();
  // When one URL is requested twice before it arrives, the first request fetches it and the second
  // is answered here with the same texture.
  if (auto found = store.loaded.find(head.Url); found != store.loaded.end()) {
    Deliver(found->second);  // loaded by an earlier request
    return;
  }
  // Taken anew for each request that has to wait, as Load judges by it whether the queue can still
  // be answered.
  store.runnerLife = Tovrin::Utils::Tasks::SimpleTaskExecutor::Instance().LifeToken();
  Texture2DCacheRequester::LoadCache(head.Url, head.Id,
                                     [generation = store.generation](const std::string& url, std::int32_t id,
                                                                     TexturePtr texture) {
                                       OnCacheRead(generation, url, id, texture);
                                     });
}

}  // namespace

void Texture2DDatabase::Load(const std::string& url, std::int32_t requestId, Texture2DRequestCallback callback) {
  Store& store = State();
  if (!store.queue.empty() && store.runnerLife.expired()) {
    Tovrin::Log::Warning("pictures: {} requests were left by an engine that ended; dropped", store.queue.size());
    // Reset would also drop the loaded pictures, so they are set aside and put back. The callbacks
    // of the dropped requests are not called. The reference to the store stays valid, since Reset
    // assigns to the same object.
    auto loaded = std::move(store.loaded);
    Reset();
    State().loaded = std::move(loaded);
  }
  if (auto found = store.loaded.find(url); found != store.loaded.end()) {
    if (callback) callback(url, requestId, found->second);
    return;
  }
  // Must be read before the push, after which the queue is not empty.
  const bool wasIdle = store.queue.empty();
  store.queue.push_back({url, requestId, std::move(callback)});
  if (wasIdle) WorkOnHead();
}

bool Texture2DDatabase::IsTextureSavedOnCache(std::string_view url) { return State().loaded.contains(url); }

// A URL that is not loaded is ignored. After a release, the next Load goes through the cache
// again.
void Texture2DDatabase::Release(std::string_view url) {
  Store& store = State();
  if (auto found = store.loaded.find(url); found != store.loaded.end()) {
    found->second->Release();
    store.loaded.erase(found);
  }
}

std::size_t Texture2DDatabase::QueuedCount() { return State().queue.size(); }

void Texture2DDatabase::Reset() {
  // The number goes on instead of starting at 1 again, so no late answer from before the reset
  // matches.
  const std::uint64_t next = State().generation + 1;
  State() = Store{};
  State().generation = next;
  Texture2DWebRequester::Reset();
  Texture2DCacheRequester::Reset();
}

bool Texture2DDatabase::IsLocalUrl(std::string_view url) {
  return url.starts_with("jar:file://") || url.starts_with("file://");
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
