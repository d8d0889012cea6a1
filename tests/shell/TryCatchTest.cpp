/*
 * Checks two helpers against a captured log: TryCatch::Run, which turns a throwing action into a
 * false result plus two error lines, and Debugger, which takes its message as a callable so that
 * it can skip building it. The flag given to Run decides whether a caught exception is thrown
 * again. Each test creates its LogCapture first, because the assertions count the lines logged
 * from that point on.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "shell/Debugger.h"
#include "shell/TryCatch.h"
#include "tests/support/LogCapture.h"

using Tovrin::Log::Level;
using Tovrin::Utils::Debugger;
using Tovrin::Utils::TryCatch::TryCatch;

using Tovrin::Testing::LogCapture;

namespace {

TEST(TryCatchTest, EmptyOrSucceedingActionsReturnTrueAndLogNothing) {
  LogCapture log;
  EXPECT_TRUE(TryCatch::Run(nullptr, true));
  bool ran = false;
  EXPECT_TRUE(TryCatch::Run([&] { ran = true; }, false));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(log.lines.empty());
}

TEST(TryCatchTest, ACaughtFailureLogsExactlyTwoErrorLines) {
  LogCapture log;
  EXPECT_FALSE(TryCatch::Run([] { throw std::runtime_error("disk on fire"); }, false));
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].level, Level::Error);
  EXPECT_EQ(log.lines[0].text, "Catch Exception:");
  EXPECT_EQ(log.lines[1].level, Level::Error);
  EXPECT_NE(log.lines[1].text.find("disk on fire"), std::string::npos);
}

TEST(TryCatchTest, ThrowExceptionRaisesTheSameFailureAgainAfterLogging) {
  LogCapture log;
  // Expecting std::out_of_range shows that the original type survives; a copy rethrown as
  // std::exception would be sliced and fail here.
  EXPECT_THROW(TryCatch::Run([] { throw std::out_of_range("index"); }, true), std::out_of_range);
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST(TryCatchTest, TheTypedFormLetsOtherFailuresPassUntouched) {
  LogCapture log;
  // invalid_argument derives from logic_error and is caught; runtime_error does not, so it escapes
  // even with the flag false.
  EXPECT_FALSE(TryCatch::Run<std::logic_error>([] { throw std::invalid_argument("derived"); }, false));
  EXPECT_THROW(TryCatch::Run<std::logic_error>([] { throw std::runtime_error("other"); }, false), std::runtime_error);
  EXPECT_EQ(log.lines.size(), 2u);  // only the derived one was caught
}

TEST(DebuggerTest, BuildsTheMessageOnlyWhenLoggingIsOn) {
  LogCapture log;
  int built = 0;
  const auto message = [&] {
    ++built;
    return std::string("score sent");
  };
  Debugger::LogEnabled = false;
  Debugger::Log(message);
  Debugger::LogWarning(message);
  Debugger::LogEnabled = true;
  EXPECT_EQ(built, 0);
  EXPECT_TRUE(log.lines.empty());

  Debugger::Log(message);
  Debugger::LogWarning(message);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].level, Level::Info);
  EXPECT_EQ(log.lines[0].text, "score sent");
  EXPECT_EQ(log.lines[1].level, Level::Warning);
}

}  // namespace
