/*
 * Declares the popup that offers a choice of resources and the button that stands for one choice.
 * Both are reused components: Reinitialize hands them the data of one showing and Despawned ends
 * it, so one object serves many choices in turn. The popup draws its buttons from a pool of its
 * own, and the outcome goes back through the two callbacks, so neither class needs to know who
 * asked.
 */
#pragma once
#include <functional>
#include <vector>

#include "frame/Input/IUIElement.h"
#include "hud/Pools/HudItemPool.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"

namespace DI {
class SignalBus;
}
namespace UI {
class Button;
class Image;
}  // namespace UI
namespace Game::UI {

class IUIIconLocator;

using ChoiceCallback = std::function<void(Entities::Enums::EResourceType)>;

// One choice of the popup: the resource's small icon; a click answers with its type, once.
class UISelectableResourcesButton final : public Engine::Component {
 public:
  UISelectableResourcesButton(IUIIconLocator* locator, ::UI::Image* icon, ::UI::Button* button);
  void Reinitialize(Entities::Enums::EResourceType type, ChoiceCallback onChoice);
  void Despawned();
  Entities::Enums::EResourceType GetType() const { return _type; }
  ::UI::Button* GetButton() const { return _button.Get(); }

 private:
  IUIIconLocator* _uiIconLocator;
  Engine::Handle<::UI::Image> _iconImage;
  Engine::Handle<::UI::Button> _button;
  // Food is just the value before the first Reinitialize, so that GetType has something defined to
  // return; it does not mean food was offered.
  Entities::Enums::EResourceType _type = Entities::Enums::EResourceType::Food;
  Engine::Subscription _click;
  uint64_t _iconRequest = 0;
};

using UISelectableResourcesButtonPool =
    HudItemPool<UISelectableResourcesButton, Entities::Enums::EResourceType, ChoiceCallback>;

// The popup of a resource choice: one button per offered stack in resource-type order, and a
// backdrop that cancels. World input is blocked while it is open.
class UISelectableResources final : public Engine::Component, public Managers::InputManager::IUIElement {
 public:
  UISelectableResources(std::unique_ptr<UISelectableResourcesButtonPool> buttonPool, ::UI::Button* backdrop,
                        DI::SignalBus& signalBus);
  ~UISelectableResources() override;
  // The stacks come by reference and belong to the caller, while the callbacks come by value, so
  // the popup can keep them after the caller's copies are gone.
  void Reinitialize(const std::vector<Entities::ResourceStack>& stacks, ChoiceCallback onChoice,
                    std::function<void()> onCancel);
  void Despawned();
  bool IsShowing() const override;
  const std::vector<UISelectableResourcesButton*>& Buttons() const { return _uiSelectableResourcesButtons; }
  ::UI::Button* GetBackdrop() const { return _button.Get(); }

 private:
  // Owned by this popup, so two popups open together do not share buttons.
  std::unique_ptr<UISelectableResourcesButtonPool> _buttonPool;
  DI::SignalBus& _signalBus;
  Engine::Handle<::UI::Button> _button;
  Engine::Subscription _cancel;
  // Plain pointers that own nothing. Buttons() returns this very list, so a caller must not hold
  // on to it longer than the popup lives.
  std::vector<UISelectableResourcesButton*> _uiSelectableResourcesButtons;
  bool _blocking = false;
};

using UISelectableResourcesPool = HudItemPool<UISelectableResources, const std::vector<Entities::ResourceStack>&,
                                              ChoiceCallback, std::function<void()>>;

}  // namespace Game::UI
