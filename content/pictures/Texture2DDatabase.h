#pragma once
// The picture store: every picture loaded by URL stays in memory until released. Requests are
// worked on one at a time, in the order they were made: from memory, else from the encrypted
// on-device cache, else downloaded (remote and file:// URLs). Remote pictures are written to the
// cache for the next run; the app's own files are not. Static, main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/pictures/Texture2DRequestCallback.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class Texture2DDatabase {
 public:
  // A loaded URL is answered at once, before Load returns; anything else joins the queue and is
  // answered from a later frame, with null when there is no picture (not remembered, so a later
  // request tries again).
  static void Load(const std::string& url, std::int32_t requestId, Texture2DRequestCallback callback);
  // Whether the URL's picture is in memory.
  static bool IsTextureSavedOnCache(std::string_view url);
  // Destroys the URL's picture for every holder and forgets it. No reference counting.
  static void Release(std::string_view url);

  static std::size_t QueuedCount();  // the request being worked on included
  // Forgets every picture and request without answering (tests, or the end of the run).
  static void Reset();

  // Whether the URL is the app's own content, never written to the cache.
  static bool IsLocalUrl(std::string_view url);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
