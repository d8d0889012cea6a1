/*
 * Converts player records between the game and the stored JSON. Make builds a record and ToJson
 * writes it; FromFetched goes the other way, checking the shape, rejecting what cannot be shown
 * and repairing the rest, then building the result through Make, so a fetched record carries only
 * the score, name and kind.
 */
#include "leaderboard/User.h"

#include <cmath>
#include <limits>

#include "leaderboard/PlayerName.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using Tovrin::Platform::Json::Value;

User User::Make(std::int64_t score, std::string username, std::int32_t type) {
  User user;
  user.score = score;
  user.data["username"] = std::move(username);
  user.data["type"] = type;
  return user;
}

std::string User::Username() const {
  auto found = data.find("username");
  return found != data.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::int32_t User::Type() const {
  auto found = data.find("type");
  return found != data.end() && found->is_number_integer() ? found->get<std::int32_t>() : 0;
}

std::string User::ToJson() const {
  Value json = Value::object();
  json["score"] = score;
  json["data"] = data;
  return Tovrin::Platform::Json::Dump(json).value_or("null");
}

namespace {

// A whole number in range; hosted databases may hand back 12 as 12.0.
std::optional<std::int64_t> WholeNumber(const Value& value) {
  if (value.is_number_integer()) {
    // An unsigned value above the signed maximum would turn negative in the conversion.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return std::nullopt;
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // 12.0 passes and 12.5 does not; the bound stays below the int64 limit of about 9.22e18, so
    // the cast is defined.
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e18) return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

}  // namespace

std::optional<User> User::FromFetched(const Value& record, bool& tidied) {
  tidied = false;
  if (!record.is_object()) return std::nullopt;
  auto score = record.find("score");
  auto data = record.find("data");
  if (score == record.end() || data == record.end() || !data->is_object()) return std::nullopt;
  const auto whole = WholeNumber(*score);
  auto name = data->find("username");
  if (!whole || name == data->end() || !name->is_string()) return std::nullopt;

  const std::string& raw = name->get_ref<const std::string&>();
  std::string clean = PlayerName::Clean(raw);
  // Tested after cleaning: a name made only of control characters ends up empty and is rejected.
  if (clean.empty()) return std::nullopt;
  auto type = data->find("type");
  std::int32_t kind = 0;
  if (type != data->end()) {
    const auto number = WholeNumber(*type);
    // A kind of 5 becomes 0 and marks the record tidied, while 2.0 is taken as 2.
    if (number && *number >= 0 && *number <= 2) kind = static_cast<std::int32_t>(*number);
    else tidied = true;
  } else {
    tidied = true;
  }
  tidied = tidied || clean != raw;
  return Make(*whole, std::move(clean), kind);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
