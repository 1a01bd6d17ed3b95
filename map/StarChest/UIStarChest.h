#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "map/StarChest/ChestParts.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Subscription.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"
#include "windows/MenuTutorialWindow/ITutorialObject.h"

namespace DI {
class SignalBus;
}
namespace Tween {
class TweenSystem;
}
namespace Game::FX {
class IFXWinStarManager;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Managers::StarManager {
class StarManager;
}
namespace Game::UI {
class IUIIconLocator;
}
namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::UI::StarChest {

// The menu's star chest: the stars toward the maximum as "n/max" and a fill, open (with the open
// text, glow and open button) once the maximum is reached. The profile's first star, and a star the
// profile keeps waiting, fly from the middle of the screen into the chest before the counter moves
// on; the closed chest then shakes. Opening shows the star chest window.
class UIStarChest final : public Engine::Component,
                          public Context::IInjectable,
                          public DI::IInitializable,
                          public Windows::MenuTutorialWindow::ITutorialObject {
 public:
  // The star flight.
  static constexpr float FlightWait = 0.1f;
  static constexpr float FlightMoveAt = 0.2f;
  static constexpr float FlightMoveSeconds = 1;
  static constexpr float FlightGrowSeconds = 0.6f;

  struct Collaborators {
    Managers::StarManager::StarManager& StarManager;
    DI::SignalBus& SignalBus;
    Windows::IWindowManager& WindowManager;
    Localization::LocalizationSystem& LocalizationSystem;
    Managers::SaveManager::ISaveManager& SaveManager;
    FX::IFXWinStarManager* FxWinStarManager;
    IUIIconLocator* IconLocator;
    // The level chest beside it, found when first needed (none: no such chest).
    std::function<Engine::GameObject*()> LevelChest;
    Tween::TweenSystem& Tweens;
    // The screen's size in points, where the flying star starts.
    std::function<Engine::Vec2()> ScreenSize;
  };

  void Construct(DI::Resolver& resolver) override;
  void Construct(const Collaborators& c);
  void Initialize() override;

  void ResetObject() override;
  void SetParent(Engine::GameObject& parent) override;
  ::UI::RectTransform* GetRectTransform() override;

  void OnPopupClick();
  void OnOpenClick();
  void OnDestroyed() override;

  const ChestParts& Parts() const { return _parts; }
  // Whether a star is flying in now.
  bool IsFlying() const { return _flying; }

 private:
  void UpdateState();
  void OnGameStateChanged(int32_t newGameState);
  void Display(int32_t count, int32_t max, bool fullFinish);
  void StartFlight(int32_t count, int32_t max, bool firstStar);
  void MoveToTop();

  Managers::StarManager::StarManager* _starManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Windows::IWindowManager* _windowManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  FX::IFXWinStarManager* _fxWinStarManager = nullptr;
  IUIIconLocator* _iconLocator = nullptr;
  std::function<Engine::GameObject*()> _levelChest;
  Tween::TweenSystem* _tweens = nullptr;
  std::function<Engine::Vec2()> _screenSize;
  ChestParts _parts;
  TutorialLift _lift;
  bool _initialized = false;
  bool _flying = false;
  Tween::Sequence _flight;
  std::vector<DI::Subscription> _subscriptions;
  Engine::Subscription _popupClick, _openClick, _openSound;
};

}  // namespace Game::UI::StarChest
