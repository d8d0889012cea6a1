/*
 * Maps easing names and enum values to tweeny's curves through one table, which the evaluator and
 * both name lookups search. An enum value without a row gives the straight line and the name
 * "Linear", while an unknown name gives nullopt. The curves run from 0 to 1, so callers scale the
 * result to their own range.
 */
#include "platform/engine/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <array>

namespace Tovrin::Engine {
namespace {
// The name views a string literal, so EaseName can hand it out without a copy and it stays valid.
struct Entry {
  Ease ease;
  std::string_view name;
  float (*fn)(float);
};
// Gives tweeny's easing types one plain signature, so the table can hold pointers to them. The
// arguments are position, start and end: the quadratic "in" curve at 0.5 gives 0.25.
template <typename E>
float Run(float t) {
  return E::run(t, 0.0f, 1.0f);
}
using tweeny::easing;
// Rows are found by their enum value, not their position, so their order is free, but a new Ease
// needs a row to get its own curve.
const std::array kEases{
    Entry{Ease::Linear, "Linear", &Run<easing::linearEasing>},
    Entry{Ease::InSine, "InSine", &Run<easing::sinusoidalInEasing>},
    Entry{Ease::OutSine, "OutSine", &Run<easing::sinusoidalOutEasing>},
    Entry{Ease::InOutSine, "InOutSine", &Run<easing::sinusoidalInOutEasing>},
    Entry{Ease::InQuad, "InQuad", &Run<easing::quadraticInEasing>},
    Entry{Ease::OutQuad, "OutQuad", &Run<easing::quadraticOutEasing>},
    Entry{Ease::InOutQuad, "InOutQuad", &Run<easing::quadraticInOutEasing>},
    Entry{Ease::InCubic, "InCubic", &Run<easing::cubicInEasing>},
    Entry{Ease::OutCubic, "OutCubic", &Run<easing::cubicOutEasing>},
    Entry{Ease::InOutCubic, "InOutCubic", &Run<easing::cubicInOutEasing>},
    Entry{Ease::InQuart, "InQuart", &Run<easing::quarticInEasing>},
    Entry{Ease::OutQuart, "OutQuart", &Run<easing::quarticOutEasing>},
    Entry{Ease::InOutQuart, "InOutQuart", &Run<easing::quarticInOutEasing>},
    Entry{Ease::InQuint, "InQuint", &Run<easing::quinticInEasing>},
    Entry{Ease::OutQuint, "OutQuint", &Run<easing::quinticOutEasing>},
    Entry{Ease::InOutQuint, "InOutQuint", &Run<easing::quinticInOutEasing>},
    Entry{Ease::InExpo, "InExpo", &Run<easing::exponentialInEasing>},
    Entry{Ease::OutExpo, "OutExpo", &Run<easing::exponentialOutEasing>},
    Entry{Ease::InOutExpo, "InOutExpo", &Run<easing::exponentialInOutEasing>},
    Entry{Ease::InCirc, "InCirc", &Run<easing::circularInEasing>},
    Entry{Ease::OutCirc, "OutCirc", &Run<easing::circularOutEasing>},
    Entry{Ease::InOutCirc, "InOutCirc", &Run<easing::circularInOutEasing>},
    Entry{Ease::InElastic, "InElastic", &Run<easing::elasticInEasing>},
    Entry{Ease::OutElastic, "OutElastic", &Run<easing::elasticOutEasing>},
    Entry{Ease::InOutElastic, "InOutElastic", &Run<easing::elasticInOutEasing>},
    Entry{Ease::InBack, "InBack", &Run<easing::backInEasing>},
    Entry{Ease::OutBack, "OutBack", &Run<easing::backOutEasing>},
    Entry{Ease::InOutBack, "InOutBack", &Run<easing::backInOutEasing>},
    Entry{Ease::InBounce, "InBounce", &Run<easing::bounceInEasing>},
    Entry{Ease::OutBounce, "OutBounce", &Run<easing::bounceOutEasing>},
    Entry{Ease::InOutBounce, "InOutBounce", &Run<easing::bounceInOutEasing>},
};
}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The ends are returned exactly, without relying on a curve's float arithmetic to land on 0 or
  // 1.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The curve's result is not clamped: between the ends, Back and Elastic curves can go below 0 or
  // above 1.
  for (const Entry& e : kEases)
    if (e.ease == ease) return e.fn(t);
  return t;
}

// The match is exact and case-sensitive: "OutQuad" is found, "outquad" is not.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const Entry& e : kEases)
    if (e.name == name) return e.ease;
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const Entry& e : kEases)
    if (e.ease == ease) return e.name;
  return "Linear";
}

}  // namespace Tovrin::Engine
