#pragma once
// The one way the game sends analytics events: a builder of a named event with typed
// parameters in order, and one function per event the game sends, with its parameters.
// Sending is fire-and-forget; nothing waits for it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsLogger.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

struct ProgressSaveData;

class GameAnalytics {
 public:
  class EventBuilder {
   public:
    explicit EventBuilder(std::string name) : m_name(std::move(name)) {}

    EventBuilder& AddParameter(std::string paramName, std::string paramValue);
    EventBuilder& AddParameter(std::string paramName, const char* paramValue) {
      return AddParameter(std::move(paramName), std::string(paramValue ? paramValue : ""));
    }
    EventBuilder& AddParameter(std::string paramName, int64_t paramValue);
    EventBuilder& AddParameter(std::string paramName, int32_t paramValue) {
      return AddParameter(std::move(paramName), static_cast<int64_t>(paramValue));
    }
    EventBuilder& AddParameter(std::string paramName, double paramValue);

    // Sends the event: nothing for an empty name, the name alone without parameters.
    void LogEvent() const;

    const std::string& name() const { return m_name; }
    const std::vector<Tovrin::Platform::AnalyticsParameter>& parameters() const { return m_parameters; }

   private:
    std::string m_name;
    std::vector<Tovrin::Platform::AnalyticsParameter> m_parameters;
  };

  static EventBuilder Builder(std::string name) { return EventBuilder(std::move(name)); }

  // --- every event the game sends ---
  // The play screen receives a puzzle to play / the victory screen receives the finished one.
  static void LogStartPuzzle(const ProgressSaveData& progress);
  static void LogCompletePuzzle(const ProgressSaveData& progress);
  // The player earned the reward of an ad: tripled victory coins, the hint popup's hints, the
  // coin popup's coins, the in-play offer's hints, the watermark removal.
  static void LogWatchAdViaFinishGame();
  static void LogWatchAdViaRequestHintPopup();
  static void LogWatchAdViaRequestCoinPopup();
  static void LogWatchAdViaBonusInGameplay();
  static void LogWatchAdViaDownloadImage();
  // The watermark of a puzzle's picture is removed (by coins or by ad).
  static void LogDownloadFullImage(std::string_view puzzleId);
  // The share sheet reports a completed share of a finished picture.
  static void LogShareGame(std::string_view puzzleId);
  static void LogOpenOtherGamePopup();
  static void LogClickOtherGame();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
