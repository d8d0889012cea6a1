#pragma once
// The ads owner as the game sees it: the placement of a given type, or null.
#include <vector>

namespace Tovrin::Admob {

class AdPacementBase;

class IAdmobManager {
 public:
  virtual ~IAdmobManager() = default;

  template <typename T>
  T* GetAdPlacement() const {
    for (AdPacementBase* placement : AdPlacements())
      if (auto* found = dynamic_cast<T*>(placement)) return found;
    return nullptr;
  }

 protected:
  // Every placement, in component order.
  virtual std::vector<AdPacementBase*> AdPlacements() const = 0;
};

}  // namespace Tovrin::Admob
