/*
 * Builds analytics events with a chained builder and hands them to AnalyticsLogger. Each
 * AddParameter call appends one typed value and returns the same builder, and nothing is sent
 * before LogEvent. The per-event functions pair a name from GameAnalyticsStrings with its
 * parameters; those about a puzzle go through two helpers, so that the puzzle id is attached in
 * the same way everywhere.
 */
#include "services/GameAnalytics.h"

#include "save/ProgressSaveData.h"
#include "services/GameAnalyticsStrings.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using Tovrin::Platform::AnalyticsLogger;
using Strings = GameAnalyticsStrings;

// Repeated names are not merged: adding the same parameter twice passes both entries to the
// logger, in call order.
GameAnalytics::EventBuilder& GameAnalytics::EventBuilder::AddParameter(std::string paramName, std::string paramValue) {
  m_parameters.push_back({std::move(paramName), std::move(paramValue)});
  return *this;
}

// The int32_t overload ends here too, so integers are stored as int64_t whatever their width at
// the call.
GameAnalytics::EventBuilder& GameAnalytics::EventBuilder::AddParameter(std::string paramName, int64_t paramValue) {
  m_parameters.push_back({std::move(paramName), paramValue});
  return *this;
}

GameAnalytics::EventBuilder& GameAnalytics::EventBuilder::AddParameter(std::string paramName, double paramValue) {
  m_parameters.push_back({std::move(paramName), paramValue});
  return *this;
}

// Leaves the builder unchanged, so calling it twice logs the event twice.
void GameAnalytics::EventBuilder::LogEvent() const {
  if (m_name.empty()) return;
  if (m_parameters.empty()) {
    AnalyticsLogger::Instance().LogEvent(m_name);
  } else {
    AnalyticsLogger::Instance().LogEvent(m_name, m_parameters);
  }
}

namespace {

// Progress without a puzzle id is logged with an empty id, so the event still carries both
// parameters.
void LogPuzzleEvent(const char* event, const ProgressSaveData& progress) {
  GameAnalytics::Builder(event)
      .AddParameter(Strings::ParameterPuzzleID, progress.PuzzleId.value_or(""))
      .AddParameter(Strings::ParameterDifficulty, progress.Difficulty)
      .LogEvent();
}

void LogPuzzleIdEvent(const char* event, std::string_view puzzleId) {
  // A string_view does not convert to std::string implicitly, hence the explicit copy; the
  // caller's text need only live for this call.
  GameAnalytics::Builder(event).AddParameter(Strings::ParameterPuzzleID, std::string(puzzleId)).LogEvent();
}

}  // namespace

void GameAnalytics::LogStartPuzzle(const ProgressSaveData& progress) { LogPuzzleEvent(Strings::EventStartPuzzle, progress); }
void GameAnalytics::LogCompletePuzzle(const ProgressSaveData& progress) {
  LogPuzzleEvent(Strings::EventCompletePuzzle, progress);
}
void GameAnalytics::LogWatchAdViaFinishGame() { Builder(Strings::EventWatchAdViaFinishGame).LogEvent(); }
void GameAnalytics::LogWatchAdViaRequestHintPopup() { Builder(Strings::EventWatchAdViaRequestHintPopup).LogEvent(); }
void GameAnalytics::LogWatchAdViaRequestCoinPopup() { Builder(Strings::EventWatchAdViaRequestCoinPopup).LogEvent(); }
void GameAnalytics::LogWatchAdViaBonusInGameplay() { Builder(Strings::EventWatchAdViaBonusInGameplay).LogEvent(); }
void GameAnalytics::LogWatchAdViaDownloadImage() { Builder(Strings::EventWatchAdViaDownloadImage).LogEvent(); }
void GameAnalytics::LogDownloadFullImage(std::string_view puzzleId) { LogPuzzleIdEvent(Strings::EventDownloadFullImage, puzzleId); }
void GameAnalytics::LogShareGame(std::string_view puzzleId) { LogPuzzleIdEvent(Strings::EventShareGame, puzzleId); }
void GameAnalytics::LogOpenOtherGamePopup() { Builder(Strings::EventOpenOtherGamePopup).LogEvent(); }
void GameAnalytics::LogClickOtherGame() { Builder(Strings::EventClickOtherGame).LogEvent(); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
