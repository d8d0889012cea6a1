// Fills the embedded leaderboard database of a data folder with made-up players, and sets the
// local player's stars, so the leaderboard screen can be looked at (and photographed) offline:
//   seed-leaderboard --data-dir DIR [--players N] [--month M --year Y] [--stars S] [--month-stars S]
//                    [--name NAME]
#include <charconv>
#include <cstdio>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "platform/services/DeviceInfo.h"
#include "platform/services/Files.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/RealtimeDatabase.h"
#include "platform/services/Services.h"
#include "save/SaveSystem.h"

using namespace Tovrin::Platform;
using namespace QuirraStudios::QuirraJigsawPuzzle;

namespace {

const char* kNames[] = {"Linh", "Amélie", "Jonas", "Lucía", "Minh Anh", "Noah", "Chloé", "Felix", "Mateo", "Hana",
                        "Quang", "Léa", "Emma", "Sofía", "Paul", "Thảo", "Hugo", "Mia", "Diego", "Yuki"};

// Accepts a value only if all of its text parses as an int; an empty or partly numeric text
// returns false.
bool Number(const char* text, int& out) {
  const std::string_view s(text);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size();
}

// Turns the asynchronous write into a blocking one by stepping the database until the callback has
// run. The callback captures locals by reference, so returning before done is set would leave it
// with dangling references. A refused write is reported and the caller carries on.
void Write(RealtimeDatabase& database, const std::string& path, const std::string& json) {
  bool done = false, ok = false;
  std::string error;
  database.SetRawJson(path, json, [&](const DatabaseAnswer& a) {
    done = true;
    ok = a.ok;
    error = a.error;
  });
  while (!done) database.Step();
  if (!ok) std::fprintf(stderr, "seed-leaderboard: %s: %s\n", path.c_str(), error.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir, name;
  int players = 100, month = 12, year = 2025, stars = 42, monthStars = 12;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    bool ok = true;
    if (option == "--data-dir") dataDir = argv[i + 1];
    else if (option == "--players") ok = Number(argv[i + 1], players);
    else if (option == "--month") ok = Number(argv[i + 1], month);
    else if (option == "--year") ok = Number(argv[i + 1], year);
    else if (option == "--stars") ok = Number(argv[i + 1], stars);
    else if (option == "--month-stars") ok = Number(argv[i + 1], monthStars);
    else if (option == "--name") name = argv[i + 1];
    else ok = false;
    if (!ok) {
      std::fprintf(stderr, "seed-leaderboard: cannot read %s %s\n", argv[i], argv[i + 1]);
      return 2;
    }
  }
  if (dataDir.empty() || month < 1 || month > 12) {
    std::fprintf(stderr, "usage: seed-leaderboard --data-dir DIR [--players N] [--month M --year Y] [--stars S] [--month-stars S] [--name NAME]\n");
    return 2;
  }
  Files::Configure(dataDir, QJ_DEFAULT_ASSETS_DIR);
  Services::InstallKeyValue(KeyValueStore::OpenDefault());
  auto database = RealtimeDatabase::OpenEmbedded(RealtimeDatabase::DefaultEmbeddedFile());

  // The fixed seed gives the same number sequence on every run, so equal arguments reproduce the
  // same players and screenshots stay comparable. Both boards draw from this one generator, so the
  // monthly board gets different players from the all-time one.
  std::mt19937 random(2025);
  // With the default arguments the second board is monthly_12_2025.
  for (const std::string& board : {std::string("all_time"), fmt::format("monthly_{}_{}", month, year)}) {
    const bool monthly = board != "all_time";
    nlohmann::json records = nlohmann::json::object();
    for (int i = 0; i < players; ++i) {
      // Scores run from 1 to 60 on the monthly board and from 1 to 900 on the all-time board; the
      // + 1 rules out zero.
      const int score = static_cast<int>(random() % (monthly ? 60 : 900)) + 1;
      // The number is between 10 and 99. This name hides the --name option only inside the loop;
      // the option is used again further down.
      const std::string name = fmt::format("{} {}", kNames[random() % std::size(kNames)], 10 + random() % 90);
      // The key is a 32-bit random value padded with zeros to 32 hex digits, and a repeated key
      // would replace the earlier record. The type cycles through 0, 1 and 2.
      records[fmt::format("{:032x}", random())] = {{"score", score}, {"data", {{"username", name}, {"type", i % 3}}}};
    }
    // Each board goes out as one JSON object in a single write, not player by player.
    Write(*database, "leaderboard_v2/" + board, records.dump());
  }

  // A reference to the shared save data, so the edits below take effect in place and SaveApp then
  // stores them.
  AppSaveData& app = SaveSystem::App();
  app.Star = stars;
  app.StarInMonth = monthStars;
  if (!name.empty()) app.Username = name;
  // The month the stars belong to, so the first internet answer of that month keeps them.
  app.LastOpenGameInternetTime = DateTimeByString(std::chrono::local_days{std::chrono::year{year} / month / 1});
  SaveSystem::SaveApp();
  std::printf("seeded %d players on all_time and monthly_%d_%d; the player has %d stars, %d this month\n", players, month,
              year, stars, monthStars);
  database.reset();
  Services::Reset();
  return 0;
}
