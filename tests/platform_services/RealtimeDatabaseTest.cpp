// The embedded database's tree: writes replace and delete whole subtrees, reads order children
// by a child as hosted JSON-tree databases do, bad writes change nothing, and the tree stays
// on disk.
#include "platform/services/RealtimeDatabase.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

namespace Tovrin::Platform {
namespace {

using nlohmann::json;

// Every test gets a database file of its own in a folder of its own. Write and Read turn the
// callback interface into plain calls through Await, so a test reads as a list of steps.
class EmbeddedDatabaseTest : public ::testing::Test {
 protected:
  EmbeddedDatabaseTest() : database(RealtimeDatabase::OpenEmbedded(folder / "tree.sqlite")) {}

  // The callback only fills `answer`; the loop steps the database on this thread until it is set
  // or five seconds have passed. A timeout fails the test but doesn't stop it: the caller gets a
  // default DatabaseAnswer.
  DatabaseAnswer Await(const std::function<void(DatabaseCallback)>& start) {
    std::optional<DatabaseAnswer> answer;
    start([&](const DatabaseAnswer& a) { answer = a; });
    EXPECT_FALSE(answer) << "answered inside the call";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answer && std::chrono::steady_clock::now() < deadline) {
      database->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(answer) << "no answer";
    return answer.value_or(DatabaseAnswer{});
  }
  // A refused write is reported here with its path and error. The result lets a test stop at once
  // through ASSERT_TRUE, since its later reads build on the write.
  bool Write(const std::string& path, const std::string& value) {
    DatabaseAnswer a = Await([&](DatabaseCallback done) { database->SetRawJson(path, value, std::move(done)); });
    if (!a.ok) ADD_FAILURE() << "writing " << path << ": " << a.error;
    return a.ok;
  }
  // A path that holds nothing is a successful read of JSON null, not an error, so tests compare it
  // with nullptr.
  json Read(const std::string& path, const std::string& orderBy = "", int limit = 0) {
    DatabaseAnswer a = Await([&](DatabaseCallback done) { database->Read({path, orderBy, limit}, std::move(done)); });
    EXPECT_TRUE(a.ok) << a.error;
    return json::parse(a.json);
  }

  // Declared before the database: it must exist when the constructor opens the file in it, and it
  // is destroyed only after the database.
  Testing::TempFolder folder;
  std::shared_ptr<RealtimeDatabase> database;
};

TEST_F(EmbeddedDatabaseTest, WritesReplaceAndDeleteWholeSubtrees) {
  ASSERT_TRUE(Write("a", R"({"b":{"c":1,"d":"x"},"e":true})"));
  EXPECT_EQ(Read("a"), json::parse(R"({"b":{"c":1,"d":"x"},"e":true})"));
  EXPECT_EQ(Read("a/b/d"), "x");
  ASSERT_TRUE(Write("a/b", R"({"f":[5,null,6]})"));  // replaces b; arrays keep their indexes as keys
  // The null at index 1 stores nothing, so there is no key "1", and 6 stays under "2" instead of
  // moving up.
  EXPECT_EQ(Read("a/b"), json::parse(R"({"f":{"0":5,"2":6}})"));
  ASSERT_TRUE(Write("a/e/g", "2"));  // a leaf on the way becomes an object
  EXPECT_EQ(Read("a/e"), json::parse(R"({"g":2})"));
  ASSERT_TRUE(Write("a/b/f", "null"));  // deleting the last child prunes the emptied parent
  EXPECT_EQ(Read("a"), json::parse(R"({"e":{"g":2}})"));
  // '-' sorts before '/', so in a sorted list of paths a-b stands between a and a/e. A subtree has
  // to be matched by "a/", not by the bare prefix.
  ASSERT_TRUE(Write("a-b", "1"));  // a sibling whose key starts like "a" is no part of it
  EXPECT_EQ(Read("a"), json::parse(R"({"e":{"g":2}})"));
  // An empty object has no leaves to store, so this deletes a just as null would.
  ASSERT_TRUE(Write("a", "{}"));
  EXPECT_EQ(Read(""), json::parse(R"({"a-b":1})"));
  ASSERT_TRUE(Write("a-b", "null"));
  EXPECT_EQ(Read(""), nullptr);
  EXPECT_EQ(Read("nothing/here"), nullptr);
}

// nlohmann's objects compare without regard to order, so the order shows only in which children a
// limit leaves out.
TEST_F(EmbeddedDatabaseTest, ChildrenComeOrderedByAChildAndLimitedToTheLast) {
  ASSERT_TRUE(Write("board", json{{"n1", {{"score", 5}}},
                                  {"n2", {{"score", 50}}},
                                  {"n3", {{"score", -3}}},
                                  {"s", {{"score", "text"}}},
                                  {"t", {{"score", true}}},
                                  {"none", {{"other", 1}}},
                                  {"leaf", 9}}
                                 .dump()));
  // Order: missing (leaf, none by key), true, -3, 5, 50, "text".
  EXPECT_EQ(Read("board", "score", 3), json::parse(R"({"n1":{"score":5},"n2":{"score":50},"s":{"score":"text"}})"));
  // With seven children, a limit of six drops just the first in the order.
  EXPECT_EQ(Read("board", "score", 6).size(), 6u);
  const json all = Read("board", "score", 7);
  EXPECT_EQ(all.size(), 7u);
  EXPECT_EQ(Read("board", "score", 7)["leaf"], 9);
  EXPECT_EQ(Read("board", "score", 6).count("leaf"), 0u);  // "leaf" < "none": first of all
  // Ordering a path that holds nothing gives null too, not an empty object.
  EXPECT_EQ(Read("empty", "score", 100), nullptr);
}

TEST_F(EmbeddedDatabaseTest, BadWritesChangeNothing) {
  ASSERT_TRUE(Write("a", R"({"b":1})"));
  // In turn: broken JSON, a bad key at the top of the value, a bad key one level down, two bad
  // keys in the path, and a plain number at the root.
  for (const auto& [path, value] : std::vector<std::pair<std::string, std::string>>{
           {"a", "{not json"}, {"a", R"({"bad.key":1})"}, {"a", R"({"b":{"x/y":1}})"}, {"a/b$", "1"},
           {"a/\x01", "1"}, {"", "5"}}) {
    // Not through Write, which would report the expected refusal as a failure.
    DatabaseAnswer a = Await([&](DatabaseCallback done) { database->SetRawJson(path, value, std::move(done)); });
    EXPECT_FALSE(a.ok) << path << " " << value;
    EXPECT_FALSE(a.error.empty());
  }
  // Read from the root, so that a stray key beside a would show as well as a changed b.
  EXPECT_EQ(Read(""), json::parse(R"({"a":{"b":1}})"));
}

TEST_F(EmbeddedDatabaseTest, TheTreeIsKeptOnDisk) {
  ASSERT_TRUE(Write("a/b", R"({"score":3,"data":{"username":"Ann"}})"));
  // The old database is let go first; assigning over it would open the file a second time while
  // the first was still open.
  database.reset();
  database = RealtimeDatabase::OpenEmbedded(folder / "tree.sqlite");
  EXPECT_EQ(Read("a", "score", 1), json::parse(R"({"b":{"score":3,"data":{"username":"Ann"}}})"));
}

TEST(RealtimeDatabasePaths, KeysFollowTheHostedRules) {
  EXPECT_TRUE(IsValidDatabasePath(""));
  EXPECT_TRUE(IsValidDatabasePath("leaderboard_v2/monthly_12_2025/0123abcd"));
  EXPECT_TRUE(IsValidDatabaseKey("Zoë 100%"));
  // An empty key is refused although the empty path, which names the root, is valid. 0x7f is a
  // control character, and 0xff never occurs in UTF-8.
  for (const char* bad : {"", "a.b", "a$", "a#", "a[", "a]", "a/b", "\x7f", "\xff"}) EXPECT_FALSE(IsValidDatabaseKey(bad)) << bad;
  EXPECT_FALSE(IsValidDatabaseKey(std::string(769, 'k')));
  EXPECT_FALSE(IsValidDatabasePath("a//b"));
}

}  // namespace
}  // namespace Tovrin::Platform
