/*
 * Shows a popup with one pooled button per resource on offer and reports the choice or the cancel
 * through callbacks. Reinitialize spawns, wires and orders the buttons, then announces that the UI
 * blocks input. Despawned undoes this in turn and lifts the block. Neither callback closes the
 * popup here; that is left to whoever supplied them.
 */
#include "hud/SelectableResources/UISelectableResources.h"

#include <algorithm>

#include "frame/Input/Signals/InputUIBlockedSignal.h"
#include "frame/Input/Signals/InputUIUnblockedSignal.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Game::UI {

namespace InputSignals = Managers::InputManager::Signals;

UISelectableResourcesButton::UISelectableResourcesButton(IUIIconLocator* locator, ::UI::Image* icon, ::UI::Button* button)
    : _uiIconLocator(locator), _iconImage(icon), _button(button) {}

void UISelectableResourcesButton::Reinitialize(Entities::Enums::EResourceType type, ChoiceCallback onChoice) {
  _type = type;
  // Numbers the icon requests, since a pooled button can be reused before its icon arrives. If
  // request 1 answers after request 2 was made, the numbers differ and the old sprite is dropped.
  const uint64_t request = ++_iconRequest;
  if (_uiIconLocator && _iconImage) {
    // The answer may come after this button is destroyed, so the callback holds a handle and not
    // this.
    Engine::Handle<Engine::Component> self(this);
    _uiIconLocator->GetResourceIconMiniAsync(type, [self, request](std::shared_ptr<const Render::Sprite> sprite) {
      auto* button = static_cast<UISelectableResourcesButton*>(self.Get());
      if (!button || !sprite || button->_iconRequest != request) return;
      if (auto* image = button->_iconImage.Get()) image->SetSprite(std::move(sprite));
    });
  }
  if (::UI::Button* button = _button.Get()) {
    _click = button->AddListener([this, onChoice = std::move(onChoice)] {
      const Entities::Enums::EResourceType chosen = _type;
      // Answered once: the choice closes the popup, which may despawn this button.
      _click = {};
      if (auto* b = _button.Get()) b->RemoveAllListeners();
      if (onChoice) onChoice(chosen);
    });
  }
}

void UISelectableResourcesButton::Despawned() {
  // A later popup's button must not order work on this popup's object.
  _click = {};
  if (auto* button = _button.Get()) button->RemoveAllListeners();
}

UISelectableResources::UISelectableResources(std::unique_ptr<UISelectableResourcesButtonPool> buttonPool,
                                             ::UI::Button* backdrop, DI::SignalBus& signalBus)
    : _buttonPool(std::move(buttonPool)), _signalBus(signalBus), _button(backdrop) {}

UISelectableResources::~UISelectableResources() = default;

// Appends to the button list without clearing it, so Despawned must run between two uses.
void UISelectableResources::Reinitialize(const std::vector<Entities::ResourceStack>& stacks, ChoiceCallback onChoice,
                                         std::function<void()> onCancel) {
  for (const auto& stack : stacks) _uiSelectableResourcesButtons.push_back(&_buttonPool->Spawn(stack.ResourceType, onChoice));
  if (::UI::Button* backdrop = _button.Get()) _cancel = backdrop->AddListener([onCancel] {
      if (onCancel) onCancel();
    });
  // Orders by the enum's numeric value, and equal types keep the order of their stacks: 3, 1, 3
  // becomes 1, 3, 3 with the first 3 still ahead.
  std::stable_sort(_uiSelectableResourcesButtons.begin(), _uiSelectableResourcesButtons.end(),
                   [](const UISelectableResourcesButton* a, const UISelectableResourcesButton* b) {
                     return static_cast<int>(a->GetType()) < static_cast<int>(b->GetType());
                   });
  // The spawn order set the hierarchy order, so the sorted positions are written back as sibling
  // indices.
  for (size_t i = 0; i < _uiSelectableResourcesButtons.size(); ++i)
    _uiSelectableResourcesButtons[i]->GetGameObject().SetSiblingIndex(static_cast<int>(i));
  _blocking = true;
  _signalBus.Fire(InputSignals::InputUIBlockedSignal{this});
}

// Gives the buttons back to the pool and forgets them, so the next Reinitialize starts from an
// empty list.
void UISelectableResources::Despawned() {
  for (auto* button : _uiSelectableResourcesButtons) _buttonPool->Despawn(*button);
  _uiSelectableResourcesButtons.clear();
  _cancel = {};
  if (auto* backdrop = _button.Get()) backdrop->RemoveAllListeners();
  GetGameObject().SetActive(false);
  // Unblocks only what Reinitialize blocked, so a despawn without a prior show fires nothing. The
  // flag drops before the signal, so a handler that re-enters cannot unblock twice.
  if (_blocking) {
    _blocking = false;
    _signalBus.Fire(InputSignals::InputUIUnblockedSignal{this});
  }
}

// Asks the hierarchy, so an inactive parent also counts as not showing.
bool UISelectableResources::IsShowing() const { return GetGameObject().ActiveInHierarchy(); }

}  // namespace Game::UI
