// The desktop events log as a file: appended across runs, whole lines after a kill, and an
// unwritable log reported once while the game carries on.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "platform/analytics/EventsLogFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Tovrin::Platform::AnalyticsParameter;
using Tovrin::Platform::EventsLogFile;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every line ends with a newline and parses.
void ExpectWholeLines(const std::string& text, size_t minimum) {
  // Fatal, because back() on an empty string is undefined.
  ASSERT_FALSE(text.empty());
  // getline returns a last line without a newline just like any other, so the ending needs its own
  // check.
  EXPECT_EQ(text.back(), '\n');
  std::istringstream in(text);
  size_t count = 0;
  for (std::string line; std::getline(in, line); ++count)
    EXPECT_NO_THROW((void)nlohmann::json::parse(line)) << "line " << count << ": " << line;
  EXPECT_GE(count, minimum);
}

TEST(EventsLog, AppendsToTheLogOfEarlierRunsAndEndsALineThatWasCutShort) {
  Tovrin::Testing::TempFolder folder;
  // The test does not create the data folder; the log has to.
  const auto file = folder / "data" / EventsLogFile::kFileName;
  {
    EventsLogFile log(file);
    // There is no Flush here, so the event must be in the file by the time the log is destroyed at
    // the end of the scope.
    log.LogEvent("first_run");
  }
  {
    std::ofstream torn(file, std::ios::app);
    torn << R"({"name":"cut_sho)";  // an earlier run died on a full disk mid-line
  }
  {
    // Opening the log must first end the torn line. Otherwise second_run would be glued to the
    // fragment and neither would parse.
    EventsLogFile log(file);
    log.LogEvent("second_run", {{"n", int64_t{2}}});
  }
  const std::string text = ReadAll(file);
  std::istringstream in(text);
  std::string first, torn, second;
  std::getline(in, first);
  std::getline(in, torn);
  std::getline(in, second);
  EXPECT_EQ(nlohmann::json::parse(first)["name"], "first_run");
  // The fragment is kept as it was, on a line of its own.
  EXPECT_EQ(torn, R"({"name":"cut_sho)");
  EXPECT_EQ(nlohmann::json::parse(second)["name"], "second_run");
  EXPECT_EQ(text.back(), '\n');
}

TEST(EventsLog, AnUnwritableLogIsReportedOnceAndEventsAreDropped) {
  Tovrin::Testing::TempFolder folder;
  std::filesystem::create_directories(folder / "occupied");  // a folder where the file should be
  // Installed before the log is constructed, so an error reported while opening is counted too.
  Tovrin::Testing::LogCapture capture;
  EventsLogFile log(folder / "occupied");
  for (int i = 0; i < 5; ++i) log.LogEvent("game_click_other_game");
  log.Flush();
  int errors = 0;
  // The comparison adds 1 for an error and 0 for other levels, so five dropped events must still
  // total one.
  for (const auto& line : capture.lines) errors += line.level == Tovrin::Log::Level::Error;
  EXPECT_EQ(errors, 1);
}

TEST(EventsLog, AKillLeavesEveryLineWholeOrAbsent) {
  Tovrin::Testing::TempFolder folder;
  const auto file = folder / EventsLogFile::kFileName;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    EventsLogFile log(file);
    const std::string padding(90, 'x');
    // Never ends by itself, so only the kill stops the child.
    for (int64_t i = 0;; ++i) log.LogEvent("busy_event", {{"index", i}, {"text", padding}, {"share", 0.5}});
  }
  // Kill it while it is writing.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waiting for 200000 bytes makes the kill land amid steady writing; after ten seconds the test
  // goes on regardless.
  while (std::chrono::steady_clock::now() < deadline &&
         (!std::filesystem::exists(file) || std::filesystem::file_size(file) < 200000))
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // A normal exit would mean that the kill had not interrupted any writing.
  ASSERT_TRUE(WIFSIGNALED(status));
  ExpectWholeLines(ReadAll(file), 100);
}

TEST(EventsLog, EventsThePhoneWouldRefuseAreStillWrittenWithAWarning) {
  Tovrin::Testing::TempFolder folder;
  Tovrin::Testing::LogCapture capture;
  EventsLogFile log(folder / EventsLogFile::kFileName);
  log.LogEvent("Not-A-Valid-Name");
  // The log is still open when the file is read, so the event has to be pushed out first.
  log.Flush();
  ExpectWholeLines(ReadAll(log.File()), 1);
  ASSERT_EQ(capture.lines.size(), 1u);
  // The event is written in spite of its name, so this is a warning and not an error.
  EXPECT_EQ(capture.lines[0].level, Tovrin::Log::Level::Warning);
}

}  // namespace
