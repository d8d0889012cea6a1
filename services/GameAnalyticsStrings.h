/*
 * Holds the event and parameter names as compile-time strings, which GameAnalytics passes to its
 * builder.
 */
#pragma once
// The analytics vocabulary: every event and parameter name the game sends.
namespace QuirraStudios::QuirraJigsawPuzzle {

// The text on the right is what reaches the logger. Renaming a constant changes nothing there,
// while editing its text makes later events count under a different name.
struct GameAnalyticsStrings {
  static constexpr const char* EventStartPuzzle = "game_start_puzzle";
  static constexpr const char* EventCompletePuzzle = "game_complete_puzzle";
  static constexpr const char* EventDownloadFullImage = "game_download_full_image";
  static constexpr const char* EventShareGame = "game_share_game";
  static constexpr const char* EventOpenOtherGamePopup = "game_open_other_game_popup";
  static constexpr const char* EventClickOtherGame = "game_click_other_game";
  static constexpr const char* EventWatchAdViaBonusInGameplay = "game_watch_ad_via_bonus_ingameplay";
  static constexpr const char* EventWatchAdViaFinishGame = "game_watch_ad_via_finish_game";
  static constexpr const char* EventWatchAdViaDownloadImage = "game_watch_ad_via_download_image";
  static constexpr const char* EventWatchAdViaRequestCoinPopup = "game_watch_ad_via_request_coin_popup";
  static constexpr const char* EventWatchAdViaRequestHintPopup = "game_watch_ad_via_request_hint_popup";

  // The start and complete events carry both parameters, the download and share events only the
  // puzzle id, and the ad and other-game events neither.
  static constexpr const char* ParameterDifficulty = "difficulty";
  static constexpr const char* ParameterPuzzleID = "puzzle_id";
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
