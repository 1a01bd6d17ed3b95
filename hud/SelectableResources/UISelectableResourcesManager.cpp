/*
 * Turns the selecting and selected signals of a source into an open or closed popup. Each entry
 * pairs a source with the pooled popup that serves it, and the source pointer is the key for both
 * opening and closing. The player's answer goes straight from the popup to the source, and the
 * popup stays until a selected signal or Dispose closes it.
 */
#include "hud/SelectableResources/UISelectableResourcesManager.h"

#include <algorithm>

#include "kernel/Interactable/IProgressBarSettingsProvider.h"
#include "kernel/Interactable/ISwitchRestoreableState.h"
#include "kernel/Interactable/Signals/ResourcesSelectSignals.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"

namespace Game::UI {

namespace Select = SelectableResources::Signals;

void UISelectableResourcesManager::Initialize() {
  _subscriptions.push_back(_signalBus.Subscribe<Select::ResourcesSelectedSignal>(
      [this](const Select::ResourcesSelectedSignal& s) { Close(s.State); }));
  _subscriptions.push_back(_signalBus.Subscribe<Select::ResourcesSelectingSignal>(
      [this](const Select::ResourcesSelectingSignal& s) { Open(s.State); }));
}

void UISelectableResourcesManager::Dispose() {
  // Subscriptions go first, so no signal can open a popup while the loop empties the list.
  _subscriptions.clear();
  while (!_uiSelectableResources.empty()) Close(_uiSelectableResources.back().Owner);
}

void UISelectableResourcesManager::Open(Source* source) {
  if (!source || Find(source)) return;
  // The callbacks hold the bare source pointer, so a source has to stay alive until its popup is
  // closed.
  UISelectableResources& popup = _selectablePool.Spawn(
      source->GetChoices(), [source](Entities::Enums::EResourceType type) { source->OnClick(type); },
      [source] { source->OnCancel(); });
  // Being a source does not imply having a bar anchor; without one, no position is set here.
  if (auto* anchor = dynamic_cast<Entities::Interactable::Interfaces::IProgressBarSettingsProvider*>(source))
    popup.GetGameObject().SetPosition(anchor->GetProgressBarPosition());
  _uiSelectableResources.push_back({source, &popup});
}

void UISelectableResourcesManager::Close(const Source* source) {
  auto it = std::find_if(_uiSelectableResources.begin(), _uiSelectableResources.end(),
                         [source](const Entry& e) { return e.Owner == source; });
  if (it == _uiSelectableResources.end()) return;
  // The popup is read before the erase, which invalidates the iterator. The entry is gone before
  // the despawn, so Find no longer returns a popup on its way back to the pool.
  UISelectableResources* popup = it->Popup;
  _uiSelectableResources.erase(it);
  _selectablePool.Despawn(*popup);
}

UISelectableResources* UISelectableResourcesManager::Find(const Source* source) const {
  for (const Entry& e : _uiSelectableResources)
    if (e.Owner == source) return e.Popup;
  return nullptr;
}

}  // namespace Game::UI
