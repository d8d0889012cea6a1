#pragma once
// Downloads pictures through the HTTP client (remote and file:// URLs alike), one download per
// URL at a time: a request for a URL that is already downloading joins the waiting callbacks
// and is answered with the id of the request that started the download.
//
// A download gives up after kTimeoutSeconds of the engine's real-time clock (also the client's
// own transfer time-out). Missing files, network failures, time-outs and answers that are not
// pictures are answered with null and logged.
#include <cstdint>
#include <string>
#include <string_view>

#include "content/pictures/Texture2DRequestCallback.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class Texture2DWebRequester {
 public:
  static constexpr float kTimeoutSeconds = 8;

  // Runs as a waiting routine on the main-thread runner. Without a callback nothing happens.
  static void Request(const std::string& url, std::int32_t id, Texture2DRequestCallback callback);
  static bool IsDownloading(std::string_view url);
  // Forgets the downloads in flight and their callbacks (tests, with the engine that ran them gone).
  static void Reset();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
