// The demo ad network's settings text, as people type it on the command line or in QUIRRA_ADS.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/ads/DemoAdSettings.h"

namespace {

using Tovrin::Platform::DemoAdSettings;
using Failure = DemoAdSettings::Failure;

// Checks how a settings text becomes a settings object, which texts are refused, and where the
// text is taken from. Parse returns an empty result and fills in a reason when it refuses. Each
// accepted case compares all the fields, so a setting that disturbs another one is noticed too:
// settings not named keep their defaults, blanks around the commas are ignored, and of two values
// for one setting the later wins.
TEST(DemoAdSettings, ReadsEverySetting) {
  struct Case {
    const char* text;
    bool enabled;
    double fill;
    float load, show, skip;
    Failure failure;
    double expire;
  };
  const Case cases[] = {
      {"", true, 1, 2, 5, -1, Failure::None, 3600},
      {"off", false, 1, 2, 5, -1, Failure::None, 3600},
      {"fill=0.25, load=0 ,show=12.5,skip=2,fail=show", true, 0.25, 0, 12.5f, 2, Failure::Show, 3600},
      {"fail=load,fill=0", true, 0, 2, 5, -1, Failure::Load, 3600},
      {"skip=3,skip=none,fail=none", true, 1, 2, 5, -1, Failure::None, 3600},
      {"expire=45,load=0", true, 1, 0, 5, -1, Failure::None, 45},
      {"expire=0.5", true, 1, 2, 5, -1, Failure::None, 0.5},
  };
  for (const Case& c : cases) {
    std::string error;
    auto s = DemoAdSettings::Parse(c.text, &error);
    ASSERT_TRUE(s) << c.text << ": " << error;
    EXPECT_EQ(s->enabled, c.enabled) << c.text;
    EXPECT_DOUBLE_EQ(s->fillRate, c.fill) << c.text;
    EXPECT_FLOAT_EQ(s->loadSeconds, c.load) << c.text;
    EXPECT_FLOAT_EQ(s->showSeconds, c.show) << c.text;
    EXPECT_FLOAT_EQ(s->skipSeconds, c.skip) << c.text;
    EXPECT_EQ(s->forcedFailure, c.failure) << c.text;
    EXPECT_DOUBLE_EQ(s->expireSeconds, c.expire) << c.text;
  }
}

TEST(DemoAdSettings, RefusesWhatItCannotReadWithAReason) {
  // Covers values out of range, missing or unreadable numbers, and unknown names. Zero is refused
  // for expire, although load accepts it.
  for (const char* text : {"fill=2", "fill=-0.1", "fill=half", "load=-1", "show=", "fail=sometimes", "speed=3", "fill",
                           "load=1e9", "expire=0", "expire=-5", "expire=1e9", "expire=soon"}) {
    std::string error;
    EXPECT_FALSE(DemoAdSettings::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(DemoAdSettings, TheCommandLineWinsOverTheEnvironment) {
  ::setenv(DemoAdSettings::kEnvironmentVariable, "fill=0.5", 1);
  // The variable holds fill=0.5 for the next two calls: an empty command line falls back to it,
  // and off overrides it.
  std::string error;
  EXPECT_DOUBLE_EQ(DemoAdSettings::FromCommandLineOrEnvironment("", &error)->fillRate, 0.5);
  EXPECT_FALSE(DemoAdSettings::FromCommandLineOrEnvironment("off", &error)->enabled);
  ::setenv(DemoAdSettings::kEnvironmentVariable, "fill=lots", 1);
  // An unreadable variable is an error, not a silent return to the defaults, and the message must
  // name the variable so that the user knows where the text came from.
  EXPECT_FALSE(DemoAdSettings::FromCommandLineOrEnvironment("", &error));
  EXPECT_NE(error.find(DemoAdSettings::kEnvironmentVariable), std::string::npos);
  ::unsetenv(DemoAdSettings::kEnvironmentVariable);
  // With neither source given, the ads are on.
  EXPECT_TRUE(DemoAdSettings::FromCommandLineOrEnvironment("", &error)->enabled);
}

}  // namespace
