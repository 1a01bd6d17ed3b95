#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/ISelectHandler.h"
#include "rules/CabinetManager/ICabinetItemButton.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class FieldReader;
}
namespace Render {
class Camera;
class SpriteRenderer;
}  // namespace Render
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class Text;
}  // namespace UI
namespace Game::Configuration {
struct GameVersion;
}
namespace Game::Managers::Cabinet {
class CabinetManager;
}
namespace Game::Managers::CameraManager {
class MainCamera;
}
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}
namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::UI::Cabinet {

// One item of the cabinet: its price button, which sits over the item in the room and carries the
// item's id as its object's name. While the item is for sale it shows the old look and its price;
// pointing at the button or selecting it previews the new look, and a tap asks the confirm window
// when the stars cover the price. Once bought the new look stays and the button goes. Items marked
// so are absent from the Dalvo build.
class UiCabinetIntemController final : public Engine::Component,
                                       public Context::IInjectable,
                                       public DI::IDisposable,
                                       public ::UI::IPointerHandler,
                                       public ::UI::ISelectHandler,
                                       public Managers::Cabinet::ICabinetItemButton {
 public:
  struct Collaborators {
    DI::SignalBus& Bus;
    Managers::Cabinet::CabinetManager& Cabinet;
    Windows::IWindowManager& Windows;
    const Configuration::GameVersion& Version;
    // The room's camera, through which the button finds its item: none leaves the button where it is.
    Managers::CameraManager::MainCamera* MainCamera = nullptr;
  };

  explicit UiCabinetIntemController(Tween::TweenSystem& tweens) : _tweens(tweens) {}
  ~UiCabinetIntemController() override;

  // Authored: "TargetObjects" (the item in the room: the first anchors the button, the second is
  // where the purchase effect plays), "Text" (the price) and "DisableObjectIfDalvo".
  std::vector<Engine::Handle<Engine::GameObject>> TargetObjects;
  Engine::Handle<::UI::Text> Text;
  bool DisableObjectIfDalvo = false;
  static void Load(UiCabinetIntemController& item, const Engine::FieldReader& fields);

  void Construct(DI::Resolver& resolver) override;
  void Construct(const Collaborators& c);
  void Initialize();
  // 1 shows the new look and hides the old, 0 the reverse; with `transition` the sprites fade.
  void SetAlpha(float alpha, bool transition);
  // Puts the button over its item, where the item's first object says.
  void Align();
  void UpdateButton();
  void OnButtonClick();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  void OnPointerEnter() override;
  void OnPointerExit() override;
  void Dispose() override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnDestroyed() override { Dispose(); }

  std::string GetName() const override;
  Engine::Vec3 GetEffectPosition() const override;

  ::UI::Button* Button() const;
  bool IsUnlocked() const { return _isUnlocked; }
  int32_t Price() const { return _price; }
  const std::vector<Engine::Handle<Render::SpriteRenderer>>& Renderers() const { return _renderers; }

 private:
  // Registers the button with the cabinet, whose first registered button takes the selection.
  void Announce();
  ::UI::Button* OwnButton() const;

  Tween::TweenSystem& _tweens;
  DI::SignalBus* _signalBus = nullptr;
  Managers::Cabinet::CabinetManager* _cabinetManager = nullptr;
  Windows::IWindowManager* _windowManager = nullptr;
  Managers::CameraManager::MainCamera* _mainCamera = nullptr;
  Engine::Handle<::UI::Button> _button;
  std::vector<Engine::Handle<Render::SpriteRenderer>> _renderers;
  bool _isUnlocked = false;
  int32_t _price = 0;
  std::vector<Engine::Subscription> _clicks;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Cabinet
