/*
 * Fills the version label once at Start, and does nothing when there is no LocalizedLabel.
 */
#include "shell/settings/VersionText.h"

#include "platform/engine/Node.h"
#include "platform/widgets/localization/LocalizedLabel.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void VersionText::Start() {
  if (!stringEvent) stringEvent = node().GetComponent<LocalizedLabel>();
  if (!stringEvent) return;
  stringEvent->stringReference.SetArguments(buildConfig.buildVersion, buildConfig.buildNumber);
  // Refreshed after the arguments are set, so the text includes them.
  stringEvent->RefreshString();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
