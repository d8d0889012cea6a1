#pragma once
// A label bound to a table entry: shows the entry's text in the selected language when it is
// enabled, when refreshed, and whenever the selected language changes while it is enabled.
#include "platform/engine/Component.h"
#include "platform/widgets/Signal.h"
#include "platform/widgets/localization/LocalizedString.h"

#include <memory>
#include <string>

namespace Tovrin::Platform {
class LocalizationSystem;
}

namespace Tovrin::Engine {

class Text;

class LocalizedLabel : public Component {
 public:
  Platform::LocalizedString stringReference;
  Text* target = nullptr;  // the own node's label when not set
  Signal<const std::string&> onUpdateString;

  void SetEntry(std::string table, std::string key);
  void RefreshString();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int listener_ = 0;
  Platform::LocalizationSystem* subscribed_ = nullptr;
  std::weak_ptr<void> subscribedLife_;
};

}  // namespace Tovrin::Engine
