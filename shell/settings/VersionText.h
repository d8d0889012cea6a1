#pragma once
// The version label: a localised pattern given the build version as {0} and the build number as {1}.
#include "platform/engine/Component.h"
#include "shell/settings/BuildConfig.h"

namespace Tovrin::Engine {
class LocalizedLabel;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class VersionText : public Tovrin::Engine::Component {
 public:
  // Set with the scene; the label is the own object's when not set.
  BuildConfig buildConfig = BuildConfig::OfThisBuild();
  Tovrin::Engine::LocalizedLabel* stringEvent = nullptr;

 protected:
  void Start() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
