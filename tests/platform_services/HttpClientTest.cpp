#include "platform/services/HttpClient.h"

#include "platform/services/Files.h"
#include "platform/services/Pictures.h"
#include "tests/platform_services/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace Tovrin::Platform {
namespace {

using Testing::LoopbackServer;

std::string PngBody() {
  PixelBuffer picture(3, 2, Rgba32{10, 20, 30, 255});
  picture.At(0, 0) = Rgba32{200, 0, 0, 128};
  auto bytes = Pictures::EncodePng(picture);
  return std::string(bytes->begin(), bytes->end());
}

class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest()
      : server_({{"/hello", {200, "hello there"}},
                 {"/picture.png", {200, PngBody(), "image/png"}},
                 {"/page.html", {200, "<html>not a picture</html>", "image/png"}},
                 {"/slow", {200, "late", "text/plain", 3.0}},
                 {"/api/Time/current/zone?timeZone=GMT", {200, R"({"dateTime":"2025-04-01T10:00:00"})"}}}),
        client_(HttpClient::CreateCurl()) {}

  // Steps the client as the frame loop would until the answer comes (or 5 s pass).
  HttpResponse Fetch(HttpRequest request) {
    std::optional<HttpResponse> answer;
    client_->Get(std::move(request), [&](const HttpResponse& r) { answer = r; });
    StepUntil([&] { return answer.has_value(); });
    EXPECT_TRUE(answer) << "no answer within the deadline";
    return answer.value_or(HttpResponse{});
  }

  template <typename Done>
  void StepUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      client_->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  LoopbackServer server_;
  std::unique_ptr<HttpClient> client_;
};

TEST_F(HttpClientTest, AnswersTextAndPicturesOnlyFromStep) {
  bool called = false;
  client_->Get({server_.Url("/hello")}, [&](const HttpResponse&) { called = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(called) << "answers arrive from Step, on the thread that steps";
  StepUntil([&] { return called; });

  auto text = Fetch({server_.Url("/hello"), 5});
  EXPECT_TRUE(text.ok) << text.error;
  EXPECT_EQ(text.status, 200);
  EXPECT_EQ(text.body, "hello there");

  auto picture = Fetch({server_.Url("/picture.png"), 5, true});
  ASSERT_TRUE(picture.ok) << picture.error;
  ASSERT_TRUE(picture.picture);
  EXPECT_EQ(picture.picture->width, 3);
  EXPECT_EQ(picture.picture->height, 2);
  EXPECT_EQ(picture.picture->At(0, 0), (Rgba32{200, 0, 0, 128}));
}

TEST_F(HttpClientTest, FailuresAreAnsweredAsFailures) {
  auto missing = Fetch({server_.Url("/nothing-here"), 5});
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.status, 404);
  EXPECT_NE(missing.error.find("404"), std::string::npos);

  auto notPicture = Fetch({server_.Url("/page.html"), 5, true});
  EXPECT_FALSE(notPicture.ok);
  EXPECT_FALSE(notPicture.picture);
  EXPECT_EQ(notPicture.body, "<html>not a picture</html>");

  const auto start = std::chrono::steady_clock::now();
  auto slow = Fetch({server_.Url("/slow"), 0.3});
  EXPECT_FALSE(slow.ok);
  EXPECT_NE(slow.error.find("timed out"), std::string::npos) << slow.error;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

  auto refused = Fetch({"http://127.0.0.1:1/closed", 5});
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.error.empty());

  auto malformed = Fetch({"nota scheme://???", 5});
  EXPECT_FALSE(malformed.ok);
}

TEST_F(HttpClientTest, ReadsFileUrlsWithEscapedCharacters) {
  Testing::TempFolder folder;
  const auto file = folder / "Puzzle Images" / "a b#1.jpg";
  std::filesystem::create_directories(file.parent_path());
  PixelBuffer picture(4, 4, Rgba32{0, 128, 255, 255});
  ASSERT_TRUE(Pictures::SaveJpeg(picture, file, 95));

  // '#' would end the path if left as it is, so a file name with one needs it escaped by hand.
  const std::string url = "file://" + (folder / "Puzzle Images").string() + "/a b%231.jpg";
  auto read = Fetch({url, 8, true});
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.picture->width, 4);

  auto absent = Fetch({"file://" + (folder / "nothing.jpg").string(), 8, true});
  EXPECT_FALSE(absent.ok);
  EXPECT_FALSE(absent.picture);
}

TEST_F(HttpClientTest, BuiltInContentIsReadByUrlWhereverTheGameIsInstalled) {
  // Characters that are legal in a folder name but mean something in a URL.
  for (const char* install : {"Quirra #2", "50%41 off", "why?", "plain folder"}) {
    Testing::TempFolder folder;
    const auto assets = folder / install / "assets";
    std::filesystem::create_directories(assets / "StreamingAssets" / "PuzzleImages");
    std::ofstream(assets / "StreamingAssets" / "PuzzleImages" / "note.txt") << "inside";
    Files::Configure(std::nullopt, assets);
    auto read = Fetch({Files::StreamingAssetsUrl() + "/PuzzleImages/note.txt", 8});
    EXPECT_TRUE(read.ok) << install << ": " << read.error;
    EXPECT_EQ(read.body, "inside") << install;
  }
  Files::Configure(std::nullopt, Files::DefaultAssetsLocation());
}

TEST_F(HttpClientTest, UnsafeCharactersArePercentEscapedOnTheWayOut) {
  auto answer = Fetch({server_.Url("/api/Time/current/zone?timeZone=GMT"), 5});
  EXPECT_EQ(answer.body, R"({"dateTime":"2025-04-01T10:00:00"})");
  Fetch({server_.Url("/my picture \"1\".jpg?x=a b&y=%41")});
  EXPECT_EQ(server_.Targets().back(), "/my%20picture%20%221%22.jpg?x=a%20b&y=%41");

  const std::pair<std::string_view, std::string_view> cases[] = {
      {"https://host/a/b?c=d&e=f#g", "https://host/a/b?c=d&e=f#g"},
      {"file:///data/Streaming Assets/x.jpg", "file:///data/Streaming%20Assets/x.jpg"},
      {"http://h/caf\xC3\xA9", "http://h/caf%C3%A9"},
      {"http://h/100%", "http://h/100%25"},
      {"http://h/<a>{b}|c^", "http://h/%3Ca%3E%7Bb%7D%7Cc%5E"},
  };
  for (auto [raw, escaped] : cases) EXPECT_EQ(EscapeUrl(raw), escaped) << raw;
}

// A piece of data keeps only the unreserved characters; separators and every other byte are escaped.
TEST(EscapeDataString, KeepsOnlyLettersDigitsAndDashDotUnderscoreTilde) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"calla_lily-2.0~x", "calla_lily-2.0~x"},
      {"a b/c?d&e=f#g%", "a%20b%2Fc%3Fd%26e%3Df%23g%25"},
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf%C3%A9%20%E2%82%AC"},
      {"../x\r\n", "..%2Fx%0D%0A"},
      {"", ""},
  };
  for (auto [raw, escaped] : cases) EXPECT_EQ(EscapeDataString(raw), escaped) << raw;
}

TEST_F(HttpClientTest, OfflineRemoteRequestsFailWithoutBeingSentAndFilesStillRead) {
  Testing::TempFolder folder;
  std::ofstream(folder / "local.txt") << "local";
  client_->SetReachable(false);
  EXPECT_FALSE(client_->IsReachable());

  auto remote = Fetch({server_.Url("/hello"), 5});
  EXPECT_FALSE(remote.ok);
  EXPECT_TRUE(server_.Targets().empty());
  auto local = Fetch({"file://" + (folder / "local.txt").string()});
  EXPECT_TRUE(local.ok) << local.error;
  EXPECT_EQ(local.body, "local");

  client_->SetReachable(true);
  EXPECT_TRUE(Fetch({server_.Url("/hello"), 5}).ok);
}

TEST_F(HttpClientTest, CancelledRequestsAreNeverAnsweredAndCallbacksMayChainRequests) {
  bool cancelledCalled = false;
  const auto id = client_->Get({server_.Url("/slow"), 5}, [&](const HttpResponse&) { cancelledCalled = true; });
  client_->Cancel(id);
  EXPECT_EQ(client_->PendingCount(), 0u);

  std::string second;
  client_->Get({server_.Url("/hello"), 5}, [&](const HttpResponse&) {
    client_->Get({server_.Url("/picture.png"), 5, true},
                 [&](const HttpResponse& r) { second = r.ok ? "picture" : r.error; });
  });
  StepUntil([&] { return !second.empty(); });
  EXPECT_EQ(second, "picture");
  EXPECT_FALSE(cancelledCalled);
}

TEST_F(HttpClientTest, AnAnswerCancelledByAnEarlierCallbackOfTheSameStepIsNeverDelivered) {
  // Offline answers all arrive at the next Step, so both of these are delivered in one go.
  client_->SetReachable(false);
  std::vector<std::string> heard;
  HttpRequestId second = 0;
  client_->Get({server_.Url("/hello")}, [&](const HttpResponse&) {
    heard.push_back("first");
    client_->Cancel(second);
  });
  second = client_->Get({server_.Url("/hello")}, [&](const HttpResponse&) { heard.push_back("second"); });
  client_->Get({server_.Url("/hello")}, [&](const HttpResponse&) { heard.push_back("third"); });
  client_->Step();
  client_->Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(client_->PendingCount(), 0u);
}

}  // namespace
}  // namespace Tovrin::Platform
