/*
 * Gives a new player's record its computed starting values and carries records to and from a JSON
 * object. Write and Read name each member separately, so a new or renamed field has to be changed
 * in both, or it will not survive saving and loading.
 */
#include "save/AppSaveData.h"

#include <random>

namespace QuirraStudios::QuirraJigsawPuzzle {

// Sets only what must be computed at run time; the other fields take the defaults in the struct.
// The internet time starts at the earliest date, so any later date compares as newer.
AppSaveData::AppSaveData()
    : Username(RandomUsername()),
      FirstOpenGameDate(DateTimeByString::Now()),
      LastOpenGameInternetTime(DateTimeByString::MinValue()) {}

std::string AppSaveData::RandomUsername() {
  std::random_device seed;
  std::mt19937 generator(seed());
  // Both bounds are included, so the number has five digits and the name is 11 characters long.
  // Nothing here checks for uniqueness, so two players can draw the same name.
  std::uniform_int_distribution<int> number(10000, 99998);
  return "Player" + std::to_string(number(generator));
}

SaveJson JsonCodec<AppSaveData>::Write(const AppSaveData& record) {
  // Starts as an explicit object, the shape that Read requires.
  SaveJson json = SaveJson::object();
  WriteMember(json, "Coin", record.Coin);
  WriteMember(json, "Hint", record.Hint);
  WriteMember(json, "Star", record.Star);
  WriteMember(json, "StarInMonth", record.StarInMonth);
  WriteMember(json, "BackgroundId", record.BackgroundId);
  WriteMember(json, "IsAutoLock", record.IsAutoLock);
  WriteMember(json, "IsSoundOn", record.IsSoundOn);
  WriteMember(json, "Username", record.Username);
  WriteMember(json, "Session", record.Session);
  WriteMember(json, "LastPlayedPuzzleId", record.LastPlayedPuzzleId);
  WriteMember(json, "RequestReviewCount", record.RequestReviewCount);
  WriteMember(json, "FirstOpenGameDate", record.FirstOpenGameDate);
  WriteMember(json, "LastOpenGameInternetTime", record.LastOpenGameInternetTime);
  return json;
}

void JsonCodec<AppSaveData>::Read(const SaveJson& json, AppSaveData& into) {
  // Comes before the first member, so no field of the record is assigned until the shape has been
  // checked.
  RequireObject(json);
  ReadMember(json, "Coin", into.Coin);
  ReadMember(json, "Hint", into.Hint);
  ReadMember(json, "Star", into.Star);
  ReadMember(json, "StarInMonth", into.StarInMonth);
  ReadMember(json, "BackgroundId", into.BackgroundId);
  ReadMember(json, "IsAutoLock", into.IsAutoLock);
  ReadMember(json, "IsSoundOn", into.IsSoundOn);
  ReadMember(json, "Username", into.Username);
  ReadMember(json, "Session", into.Session);
  ReadMember(json, "LastPlayedPuzzleId", into.LastPlayedPuzzleId);
  ReadMember(json, "RequestReviewCount", into.RequestReviewCount);
  ReadMember(json, "FirstOpenGameDate", into.FirstOpenGameDate);
  ReadMember(json, "LastOpenGameInternetTime", into.LastOpenGameInternetTime);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
