#pragma once
// Parsing JSON from outside with a bound on its nesting. Arrays and objects nested deeper than
// kMaxJsonNesting are refused while parsing, before the value is built: the game's records nest
// five deep, and a value nested thousands deep exhausts the stack when it is copied. Every text
// read from outside (saved records, cached metadata, web answers, database values) is parsed here.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace Tovrin::Platform {

inline constexpr int kMaxJsonNesting = 64;

class JsonNestingTooDeep : public std::runtime_error {
 public:
  JsonNestingTooDeep() : std::runtime_error("nested deeper than " + std::to_string(kMaxJsonNesting) + " levels") {}
};

// Parses `text` as any of the library's JSON types. Throws the parser's parse_error for a text
// that is not JSON and JsonNestingTooDeep for one nested too deep.
template <typename BasicJson>
BasicJson ParseJsonBounded(std::string_view text) {
  using Event = typename BasicJson::parse_event_t;
  // `depth` counts the containers already open around the one that starts.
  auto refuseDeep = [](int depth, Event event, BasicJson&) {
    if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxJsonNesting)
      throw JsonNestingTooDeep();
    return true;
  };
  return BasicJson::parse(text, refuseDeep);
}

// The same, never throwing: a discarded value (is_discarded()) for a text that is not JSON or
// nests too deep, as the library's parse without exceptions gives.
template <typename BasicJson>
BasicJson ParseJsonOrDiscarded(std::string_view text) {
  try {
    return ParseJsonBounded<BasicJson>(text);
  } catch (const std::exception&) {
    return BasicJson(BasicJson::value_t::discarded);
  }
}

}  // namespace Tovrin::Platform
