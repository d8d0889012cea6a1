#pragma once
// The app-wide record: wallet, stars, settings, player name, counters and two dates.
#include <cstdint>
#include <optional>
#include <string>

#include "save/DateTimeByString.h"
#include "save/SaveJson.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

struct AppSaveData {
  // Every construction draws a new random player name.
  AppSaveData();

  std::int32_t Coin = 150;
  std::int32_t Hint = 2;
  std::int32_t Star = 0;
  std::int32_t StarInMonth = 0;
  std::int32_t BackgroundId = 0;
  bool IsAutoLock = false;
  bool IsSoundOn = true;
  std::optional<std::string> Username;
  std::int32_t Session = 0;
  std::optional<std::string> LastPlayedPuzzleId = "none";
  std::int32_t RequestReviewCount = 0;
  DateTimeByString FirstOpenGameDate;
  DateTimeByString LastOpenGameInternetTime;

  // "Player" and a number from 10000 to 99998.
  static std::string RandomUsername();
};

template <>
struct JsonCodec<AppSaveData> {
  static SaveJson Write(const AppSaveData& record);
  static void Read(const SaveJson& json, AppSaveData& into);
  static AppSaveData New() { return {}; }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
