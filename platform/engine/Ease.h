#pragma once
// The standard Penner ease curves, by name.
#include <optional>
#include <string_view>

namespace Tovrin::Engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// t in 0..1 -> eased progress (0 at 0, 1 at 1; may overshoot for back and elastic).
float Evaluate(Ease ease, float t);
std::optional<Ease> EaseFromName(std::string_view name);  // "OutQuad", "InOutBack", ...
std::string_view EaseName(Ease ease);

}  // namespace Tovrin::Engine
