// Requests other than GET: the method, body and headers reach the server; local files are
// never written; a failure's log line names the method and leaves the query out.
#include "platform/services/HttpClient.h"

#include "tests/platform_services/LoopbackServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace Tovrin::Platform {
namespace {

using Testing::LoopbackServer;

HttpResponse Await(HttpClient& client, HttpRequest request) {
  std::optional<HttpResponse> answer;
  client.Send(std::move(request), [&](const HttpResponse& r) { answer = r; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!answer && std::chrono::steady_clock::now() < deadline) {
    client.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(answer) << "no answer";
  return answer.value_or(HttpResponse{});
}

TEST(HttpMethods, APutCarriesItsBodyAndHeaders) {
  LoopbackServer server([](const LoopbackServer::Request& r) { return LoopbackServer::Reply{r.method == "PUT" ? 200 : 405, r.body}; });
  auto client = HttpClient::CreateCurl();
  HttpRequest request{server.Url("/a/b.json?x=1"), 5};
  request.method = HttpMethod::Put;
  request.body = R"({"score":1})";
  request.headers = {{"Content-Type", "application/json"}};
  const HttpResponse response = Await(*client, request);
  EXPECT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.body, R"({"score":1})");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "PUT");
  EXPECT_EQ(requests[0].target, "/a/b.json?x=1");
  EXPECT_EQ(requests[0].body, R"({"score":1})");
  EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
}

TEST(HttpMethods, ALocalFileIsNeverWritten) {
  Testing::TempFolder folder;
  auto client = HttpClient::CreateCurl();
  HttpRequest request{"file://" + (folder / "written.txt").string()};
  request.method = HttpMethod::Put;
  request.body = "text";
  const HttpResponse response = Await(*client, request);
  EXPECT_FALSE(response.ok);
  EXPECT_FALSE(std::filesystem::exists(folder / "written.txt"));
}

TEST(HttpMethods, AFailureIsLoggedWithItsMethodAndWithoutTheQuery) {
  LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::Reply{403, "no"}; });
  auto client = HttpClient::CreateCurl();
  Testing::LogCapture log;
  HttpRequest request{server.Url("/board.json?auth=secret-token"), 5};
  request.method = HttpMethod::Put;
  EXPECT_FALSE(Await(*client, request).ok);
  const std::string port = server.Url("").substr(std::string("http://127.0.0.1:").size());
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"HTTP PUT http://127.0.0.1:" + port + "/board.json failed: HTTP status 403"});
}

}  // namespace
}  // namespace Tovrin::Platform
