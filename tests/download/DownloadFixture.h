#pragma once
// The download popup and a download button as the game builds them, over the economy's
// fixture (real headless engine, desktop services in a temporary folder, the demo ad network,
// the loading overlay and the toast); the album is the desktop binding's, stepped once a frame.
#include <algorithm>
#include <chrono>
#include <thread>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/DownloadScene.h"
#include "economy/download/DownloadImageButton.h"
#include "economy/download/DownloadImagePopup.h"
#include "economy/download/SaveTextureOnDevice.h"
#include "platform/services/PicturesFolder.h"
#include "platform/services/Pictures.h"
#include "platform/services/Services.h"
#include "save/ProgressSaveData.h"
#include "tests/economy/EconomyFixture.h"

namespace DownloadTesting {

using namespace EconomyTesting;
namespace fs = std::filesystem;
using Tovrin::PixelBuffer;
using Tovrin::Rgba32;

inline std::tm FixedTime() {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 2;  // March
  t.tm_mday = 7;
  t.tm_hour = 15;
  t.tm_min = 4;
  t.tm_sec = 5;
  return t;
}

class DownloadTest : public EconomyTest {
 protected:
  static constexpr const char* kPuzzle = "calla_lily";

  DownloadTest() {
    engine->AddFrameHook([] { Tovrin::Platform::Services::Pictures().Step(); });
    Node& screen = *engine->Root().Find("Screen");
    popup = &BuildDownloadImagePopup(screen, *popups);
    Node& holder = screen.AddChild("Holder");
    holder.SetSizeDelta({200, 200});
    Node& face = holder.AddChild("DownloadButton");
    face.SetSizeDelta({100, 100});
    face.AddComponent<Image>();
    button = &face.AddComponent<DownloadImageButton>();
    button->button = &face.AddComponent<Button>();
    if (Node* toast = engine->Root().Find("Screen/Toast")) toast->SetAsLastSibling();
    overlay->node().SetAsLastSibling();
    SaveTextureOnDevice::SetClockForTesting(&FixedTime);
  }
  ~DownloadTest() override { SaveTextureOnDevice::SetClockForTesting(nullptr); }

  // A finished puzzle with its picture, handed to the button as the victory screen does.
  void FinishPuzzle(bool watermarkRemoved = false) {
    auto progress = std::make_shared<ProgressSaveData>(std::string(kPuzzle), 6);
    progress->SolvedPieceCount = 36;
    progress->CompletionTime = 425;
    progress->HasRemoveWatermark = watermarkRemoved;
    ASSERT_TRUE(SaveSystem::SavePuzzleProgress(progress));
    picture = Texture::FromPixels(PixelBuffer(1024, 1024, Rgba32{30, 120, 200, 255}));
    button->Set(kPuzzle, picture, [this] { ++removedCalls; });
  }
  bool StoredWatermarkRemoved() {
    SaveSystem::Reset();  // as the next start reads it
    auto progress = SaveSystem::LoadPuzzleProgress(kPuzzle);
    return progress && progress->HasRemoveWatermark;
  }
  fs::path Album() const { return folder.Path() / "Pictures" / "Quirra Jigsaw"; }
  std::vector<std::string> Saved() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Album(), ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The album cannot be made: a file stands where its folder should be.
  void BlockAlbum() {
    fs::create_directories(folder.Path() / "Pictures");
    std::ofstream(Album()) << "not a folder";
  }
  bool PopupOpen() const { return popup->node().ActiveSelf(); }
  // Steps until the save behind the overlay is over and the overlay has faded. The JPEG is
  // encoded and written on worker threads in real time, so frames wait a little for them.
  void RunSave() {
    ASSERT_TRUE(RunUntil([&] { return OverlayShown(); }, 3)) << "the overlay shows while saving";
    for (int i = 0; i < 4000 && OverlayShown(); ++i) {
      engine->Step(kDt);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(OverlayShown()) << "the save never ended";
  }

  DownloadImagePopup* popup = nullptr;
  DownloadImageButton* button = nullptr;
  TexturePtr picture;
  int removedCalls = 0;
};

}  // namespace DownloadTesting
