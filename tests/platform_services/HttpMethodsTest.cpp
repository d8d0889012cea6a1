// Requests of every method: the method, body and headers reach the server and the status,
// headers and body come back; local files are never written; a failure's log line names the
// method and leaves credentials and the query out.
#include "platform/services/HttpClient.h"

#include "tests/platform_services/LoopbackServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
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

TEST(HttpMethods, MethodHeadersAndBodyReachTheServerAndTheAnswerComesBackWhole) {
  // The server answers each method with its own status and headers and echoes what it got.
  LoopbackServer server([](const LoopbackServer::Request& r) {
    const std::map<std::string, int> statuses{{"GET", 200}, {"PUT", 201}, {"PATCH", 202}, {"DELETE", 204}, {"POST", 200}};
    const int status = statuses.contains(r.method) ? statuses.at(r.method) : 405;
    LoopbackServer::Reply reply{status, status == 204 ? "" : r.method + " got " + r.body, "application/json"};
    reply.headers = {{"ETag", "\"v-" + r.method + "\""}, {"X-Request-Count", "1"}};
    return reply;
  });
  struct Case {
    HttpMethod method;
    std::string methodName;
    std::string body;
    long status;
    std::string answer;
  };
  const Case cases[] = {
      {HttpMethod::Get, "GET", "", 200, "GET got "},
      {HttpMethod::Put, "PUT", R"({"score":1})", 201, R"(PUT got {"score":1})"},
      {HttpMethod::Patch, "PATCH", R"({"name":"Ann"})", 202, R"(PATCH got {"name":"Ann"})"},
      {HttpMethod::Delete, "DELETE", "", 204, ""},
      {HttpMethod::Post, "POST", "a=1", 200, "POST got a=1"},
  };
  auto client = HttpClient::CreateCurl();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.methodName);
    HttpRequest request{server.Url("/boards/all_time.json?orderBy=%22score%22&limitToLast=3"), 5};
    request.method = c.method;
    request.body = c.body;
    request.headers = {{"Content-Type", "application/json"}, {"X-Client-Trace", "trace 7"}};
    const HttpResponse response = Await(*client, request);
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body, c.answer);
    EXPECT_EQ(response.Header("etag"), "\"v-" + c.methodName + "\"");  // names match in any case
    EXPECT_EQ(response.Header("X-REQUEST-COUNT"), "1");
    EXPECT_EQ(response.Header("Content-Type"), "application/json");
    EXPECT_EQ(response.Header("X-Not-Sent"), std::nullopt);

    const LoopbackServer::Request arrived = server.Requests().back();
    EXPECT_EQ(arrived.method, c.methodName);
    EXPECT_EQ(arrived.target, "/boards/all_time.json?orderBy=%22score%22&limitToLast=3");
    EXPECT_EQ(arrived.body, c.body);
    EXPECT_EQ(arrived.headers.at("content-type"), "application/json");
    EXPECT_EQ(arrived.headers.at("x-client-trace"), "trace 7");
  }
  EXPECT_EQ(server.Requests().size(), std::size(cases));
}

TEST(HttpMethods, TheHeadersAreThoseOfTheLastResponseAfterARedirect) {
  LoopbackServer server([](const LoopbackServer::Request& r) {
    if (r.target == "/old") {
      LoopbackServer::Reply moved{302, "moved"};
      moved.headers = {{"Location", "/new"}, {"X-Hop", "first"}};
      return moved;
    }
    LoopbackServer::Reply here{200, "here"};
    here.headers = {{"X-Final", "yes"}};
    return here;
  });
  auto client = HttpClient::CreateCurl();
  const HttpResponse response = Await(*client, {server.Url("/old"), 5});
  EXPECT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "here");
  EXPECT_EQ(response.Header("X-Final"), "yes");
  EXPECT_EQ(response.Header("X-Hop"), std::nullopt);
  EXPECT_EQ(response.Header("Location"), std::nullopt);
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

TEST(HttpMethods, CredentialsAndQueriesNeverReachTheLog) {
  LoopbackServer server([](const LoopbackServer::Request& r) {
    if (r.target.starts_with("/slow")) return LoopbackServer::Reply{200, "late", "text/plain", 3};
    return LoopbackServer::Reply{r.target.starts_with("/denied") ? 403 : 200, "answer"};
  });
  const std::string port = server.Url("").substr(std::string("http://127.0.0.1:").size());
  struct Case {
    std::string url;
    HttpMethod method;
    bool reachable;
    std::string loggedAs;  // empty: a success, which logs nothing
  };
  const Case cases[] = {
      {server.Url("/denied.json?auth=s3cret-query"), HttpMethod::Put, true, "HTTP PUT http://127.0.0.1:" + port + "/denied.json failed: HTTP status 403"},
      {server.Url("/slow?auth=s3cret-query"), HttpMethod::Get, true, "HTTP GET http://127.0.0.1:" + port + "/slow failed: timed out after 0.3 s"},
      {"http://user:s3cret-password@127.0.0.1:1/closed?auth=s3cret-query", HttpMethod::Delete, true, "HTTP DELETE http://127.0.0.1:1/closed failed: "},
      {server.Url("/fine?auth=s3cret-query"), HttpMethod::Patch, false, "HTTP PATCH http://127.0.0.1:" + port + "/fine failed: the network is not reachable"},
      {server.Url("/fine?auth=s3cret-query"), HttpMethod::Get, true, ""},
  };
  auto client = HttpClient::CreateCurl();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Testing::LogCapture log;
    client->SetReachable(c.reachable);
    HttpRequest request{c.url, 0.3};
    request.method = c.method;
    request.body = R"({"token":"s3cret-body"})";
    request.headers = {{"Authorization", "Bearer s3cret-header"}, {"X-Api-Key", "s3cret-key"}};
    const HttpResponse response = Await(*client, request);
    EXPECT_EQ(response.ok, c.loggedAs.empty()) << response.error;
    const std::vector<std::string> lines = log.Lines();
    for (const std::string& line : lines) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    if (c.loggedAs.empty()) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_TRUE(lines[0].starts_with(c.loggedAs)) << lines[0];
    }
  }
  // The server saw the credentials: they travel, they just are not written down.
  EXPECT_EQ(server.Requests().front().headers.at("authorization"), "Bearer s3cret-header");
}

}  // namespace
}  // namespace Tovrin::Platform
