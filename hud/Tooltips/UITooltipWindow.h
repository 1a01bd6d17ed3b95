#pragma once
#include <string>
#include <vector>

#include "hud/Tooltips/UITooltipProvider.h"
#include "kernel/GameManager/GameState.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Text.h"

namespace Engine {
class GameObject;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace UI {
class CanvasGroup;
class RectTransform;
}  // namespace UI
namespace Tween {
class TweenSystem;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::CameraManager {
class CameraManager;
}
namespace Game::UI::Signals {
struct ShowTooltipSignal;
}

namespace Game::UI::Tooltip {

// The one tooltip panel of the run, on the global canvas: shows the localised line of a tooltip id
// beside the element that asked for it, and fades out on any release or exit of a provider. It
// listens from the first PreGameplay on; the level HUD's tooltips show only during Gameplay, the
// windows' in any state.
class UITooltipWindow final : public UITooltipProvider {
 public:
  static constexpr const char* LocalKitPrefix = "ui.window.tooltip.";

  explicit UITooltipWindow(Tween::TweenSystem& tweens) : _tweens(tweens) {}
  ~UITooltipWindow() override;

  // The panel's object and its text line, authored.
  Engine::Handle<Engine::GameObject> _tooltipObject;
  Engine::Handle<::UI::Text> _infoText;
  static const Engine::FieldTable<UITooltipWindow>& Fields();

  // Hides the panel and waits for the first PreGameplay. The panel and its text must be set.
  void Construct(Localization::LocalizationSystem& localizationSystem, DI::SignalBus& signalBus,
                 Managers::CameraManager::CameraManager& cameraManager);
  // Once: starts listening for tooltips and language changes; later calls do nothing. Not the
  // scope's initialisation: the first PreGameplay calls it.
  void Initialize();

  void Localize();
  void ChangePosition(const Signals::ShowTooltipSignal& signal);
  void Show();
  void Hide();

  bool IsInitialized() const { return _isInitialized; }
  const std::string& TooltipPrefix() const { return _tooltipPrefix; }
  Engine::Vec3 Offset() const { return _offset; }
  ::UI::RectTransform* TooltipRect() const;
  ::UI::CanvasGroup* TooltipCanvasGroup() const;

  void OnDestroyed() override;

 private:
  void OnGameStateChanged(Managers::GameManager::GameState newState);
  void Unsubscribe();

  Tween::TweenSystem& _tweens;
  std::string _tooltipPrefix;
  Engine::Handle<Engine::Component> _tooltipRect;
  Engine::Handle<Engine::Component> _tooltipCanvasGroup;
  Engine::Vec3 _offset;
  Managers::GameManager::GameState _currentGameState = Managers::GameManager::GameState::Empty;
  Managers::CameraManager::CameraManager* _cameraManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  bool _isInitialized = false;
  Tween::Sequence _fade;
  DI::Subscription _gameStateSubscription;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Tooltip
