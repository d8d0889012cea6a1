#pragma once
// A private assets folder and data folder for content tests, with the real SQLite store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "content/PuzzleManager.h"
#include "platform/services/Files.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "save/SaveSystem.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tovrin::Platform::Services::Reset();
    std::filesystem::create_directories(m_folder / "assets");
    Tovrin::Platform::Files::Configure(m_folder / "home", m_folder / "assets");
    Tovrin::Platform::Services::InstallKeyValue(Tovrin::Platform::KeyValueStore::OpenDefault());
    SaveSystem::Reset();
    PuzzleManager::Reset();
  }
  void TearDown() override {
    PuzzleManager::Reset();
    SaveSystem::Reset();
    Tovrin::Platform::Services::Reset();
    Tovrin::Platform::Files::Configure(std::nullopt, QJ_SHIPPED_ASSETS);
  }

  // Writes an assets file byte for byte (no line break added).
  void WriteAsset(const std::filesystem::path& relative, std::string_view text) {
    Tovrin::Testing::WriteText(m_folder / "assets" / relative, text);
  }
  std::filesystem::path Assets() const { return m_folder / "assets"; }

  Tovrin::Testing::TempFolder m_folder;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
