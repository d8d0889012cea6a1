#pragma once
// Screens as the game builds them, photographed on a phone and a tablet for a person to look at:
// the real engine headless at the device profile the test runs with, the desktop services in a
// temporary folder and a "Screen" root with the game's texts. Each test builds its own screens
// on it, with the demo ads, the ads owner and the loading veil where it needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/victory/VictoryView.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/engine/DeviceProfile.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Texture.h"
#include "platform/services/Files.h"
#include "platform/services/Services.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "save/ProgressSaveData.h"
#include "save/SaveSystem.h"
#include "shell/fitting/DeviceScreenTypeChecker.h"
#include "shell/language/LocalizedManager.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/popups/PopupManager.h"
#include "tests/support/DemoAds.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {

// The devices the screens are photographed on, and the names their tests run under.
inline auto ScreensDevices() { return ::testing::Values("540x1200@200", "tablet"); }
inline std::string DeviceName(const char* profile) {
  return std::string(profile).find("tablet") != std::string::npos ? "tablet" : "phone";
}
inline std::string ScreensTestName(const ::testing::TestParamInfo<const char*>& info) {
  return DeviceName(info.param) == "tablet" ? "Tablet" : "Phone";
}

class ScreensTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Screenshots are written as SHOTS + name + "-phone.png" (or "-tablet.png").
  explicit ScreensTest(std::string shots) : shots_(std::move(shots)) {}

  void SetUp() override {
    DeviceScreenTypeChecker::Reset();  // each device is classed anew
    Tovrin::Engine::EngineOptions options;
    options.device = *Tovrin::DeviceProfile::Parse(GetParam());
    options.drawEveryFrame = false;
    engine = std::make_unique<Tovrin::Engine::EngineCore>(options);
    Tovrin::Platform::Services::InstallDesktop(folder.Path(), Tovrin::Platform::Files::AssetsPath(), engine->Device());
  }
  void TearDown() override {
    DeviceScreenTypeChecker::Reset();
    Tovrin::Platform::AdsSdk::Reset();
    engine.reset();
    SaveSystem::Reset();
    Tovrin::Platform::LocalizationSystem::Reset();
    Tovrin::Platform::Services::Reset();
  }

  // Ads load in half a second and are stepped once a frame, as the game does.
  void InstallDemoAds() {
    Tovrin::Platform::DemoAdSettings ads;
    ads.loadSeconds = 0.5f;
    Tovrin::Testing::InstallDemoAds(ads);
    engine->AddFrameHook([] { Tovrin::Platform::AdsSdk::Instance().Step(); });
  }
  // The root every screen goes under, filling the screen, over `background` where one is given.
  Tovrin::Engine::Node& BuildScreen(std::optional<Tovrin::Engine::Color> background = std::nullopt) {
    Tovrin::Engine::Node& root = engine->Root().AddChild("Screen");
    root.StretchToParent();
    if (background) root.AddComponent<Tovrin::Engine::Image>().color = *background;
    root.AddComponent<LocalizedManager>().BindGameTexts();
    return root;
  }
  // The loading overlay the popups put up while they work, a dark veil over the whole screen.
  void BuildLoadingVeil(Tovrin::Engine::Node& root) {
    Tovrin::Engine::Node& veil = root.AddChild("Loading");
    veil.StretchToParent();
    veil.AddComponent<Tovrin::Engine::Image>().color = Tovrin::Engine::Color{0.05f, 0.06f, 0.1f, 0.75f};
    popups->_loadingPopup = &veil.AddComponent<LoadingPopup>();
    veil.SetActive(false);
  }
  // calla_lily's victory screen, handed over as the board does with 30 coins won.
  void ShowVictory(std::shared_ptr<ProgressSaveData> progress, Tovrin::Engine::TexturePtr picture) {
    TransferDictionary data;
    data.SetString(TransferKeys::PuzzleId, "calla_lily");
    data.SetRef(TransferKeys::Progress, std::move(progress));
    data.SetRef(TransferKeys::Texture, std::move(picture));
    data.SetInt(TransferKeys::Coin, 30);
    victory->node().SetActive(true);
    victory->OnViewTransferData(nullptr, &data);
  }

  void Run(float seconds) { engine->StepFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
  std::string Device() const { return DeviceName(GetParam()); }
  // Checks that the frame is not one flat colour, then saves it.
  void Shot(const std::string& name) {
    auto pixels = engine->Screenshot();
    ASSERT_TRUE(pixels);
    const auto first = pixels->pixels.front();
    EXPECT_TRUE(std::any_of(pixels->pixels.begin(), pixels->pixels.end(), [&](const auto& p) {
      return p.r != first.r || p.g != first.g || p.b != first.b;
    })) << name;
    SaveShot(name);
  }
  // Saves the frame unchecked. (Each screenshot draws the scene anew, and a picture on its second
  // drawn frame in a row may be copied from the renderer's cache, so a checked shot can differ by
  // a few pixels from this one.)
  void SaveShot(const std::string& name) {
    const std::string file = shots_ + name + "-" + Device() + ".png";
    EXPECT_TRUE(engine->SaveScreenshot(file)) << file;
  }

  Tovrin::Testing::TempFolder folder;
  std::unique_ptr<Tovrin::Engine::EngineCore> engine;
  VictoryView* victory = nullptr;
  PopupManager* popups = nullptr;

 private:
  std::string shots_;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
