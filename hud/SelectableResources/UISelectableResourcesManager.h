#pragma once
#include <vector>

#include "hud/SelectableResources/UISelectableResources.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Entities::Interactable::Interfaces {
class ISwitchRestoreableState;
}
namespace Game::UI {

// Opens a source's resource choice at its bar anchor when it asks, one popup per source, and closes
// it when the source says the choice is made, cancelled or no longer needed. Popups still open when
// the level goes are closed, which gives world input back.
class UISelectableResourcesManager final : public DI::IInitializable, public DI::IDisposable {
 public:
  using Source = Entities::Interactable::Interfaces::ISwitchRestoreableState;
  UISelectableResourcesManager(DI::SignalBus& signalBus, UISelectableResourcesPool& selectablePool)
      : _signalBus(signalBus), _selectablePool(selectablePool) {}
  void Initialize() override;
  void Dispose() override;

  // The source's open popup, or none.
  UISelectableResources* Find(const Source* source) const;
  // The popup opened first among those still open, or none.
  UISelectableResources* GetOpenPopup() const { return _uiSelectableResources.empty() ? nullptr : _uiSelectableResources.front().Popup; }

 private:
  void Open(Source* source);
  void Close(const Source* source);

  DI::SignalBus& _signalBus;
  UISelectableResourcesPool& _selectablePool;
  struct Entry {
    const Source* Owner = nullptr;
    UISelectableResources* Popup = nullptr;
  };
  std::vector<Entry> _uiSelectableResources;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI
