/*
 * Toggles the guide from the level HUD. The resolver's Construct gathers the faces and services
 * and hands them to the second Construct, which either removes the button or subscribes to the pad
 * key and to the faces' clicks. Both inputs end in OnClick, which flips the state, fires the show
 * or close signal and then swaps the visible face.
 */
#include "hud/RecArrows/LevelRecButton.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "hud/Canvases/HudContext.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/TutorialRecordManager/Signals/TutorialLevelRecSignals.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"

namespace Game::UI::RecArrows {

namespace {
using Managers::GameManager::GameState;
using Managers::GamepadInputManager::PlayerActionTypes;
namespace InputSignals = Managers::InputManager::Signals;
namespace RecSignals = Managers::TutorialRecordManager::Signals;
namespace AudioSignals = Managers::AudioManager::Signals;

constexpr float BoundsDrop = 1.1f;
constexpr float BoundsSide = 1.2f;
}  // namespace

void LevelRecButton::Construct(DI::Resolver& r) {
  static const Configuration::GameVersion noVersion;  // the default edition, Dalvo
  const auto* version = r.TryResolve<Configuration::GameVersion>();
  std::vector<GuideButton> buttons;
  for (Engine::GameObject* child : GetGameObject().Children()) {
    auto* button = child->Get<::UI::Button>();
    if (!button) continue;
    if (child->Name() == "Off") buttons.push_back({GuideButtonState::Off, button});
    if (child->Name() == "On") buttons.push_back({GuideButtonState::On, button});
  }
  Construct(Services{r.Resolve<DI::SignalBus>(), r.Resolve<Managers::GameManager::IGameManager>(),
                     version ? *version : noVersion, r.Resolve<HudContext>().Engine.GetWorld(),
                     r.TryResolve<GamepadIcon>()},
            std::move(buttons));
}

void LevelRecButton::Construct(const Services& s, std::vector<GuideButton> buttons) {
  // Returning here leaves the bus and game manager null with nothing subscribed, so no input can
  // lead to OnClick, which needs both set up.
  if (s.Version.BuildType == Configuration::GameBuildType::Dalvo) {
    GetGameObject().SetActive(false);
    s.World.Destroy(GetGameObject());
    return;
  }
  _signalBus = &s.Bus;
  _gameManager = &s.GameManager;
  _buttons = std::move(buttons);
  if (s.Glyphs) s.Glyphs->GetGamepadIconImage(GetGameObject(), PlayerActionTypes::LeftBumper);
  _subscriptions.push_back(s.Bus.Subscribe<InputSignals::InputKeyDownSignal>([this](const InputSignals::InputKeyDownSignal& k) {
    // The pad key reaches this handler in every game state, so it is limited to Gameplay here; a
    // click on a face has no such check.
    if (k.ActionType == PlayerActionTypes::LeftBumper && _gameManager->GetCurrentState() == GameState::Gameplay)
      OnClick();
  }));
  ShowCurrentButton();
  // Every face gets the same handler, because OnClick decides by the current state and not by
  // which face was hit.
  for (const GuideButton& face : _buttons)
    if (auto* button = face.Button.Get()) _clicks.push_back(button->AddListener([this] { OnClick(); }));
}

// The click and signal handlers capture this component, so they must be let go before it is gone.
void LevelRecButton::OnDestroyed() {
  _clicks.clear();
  _subscriptions.clear();
}

void LevelRecButton::OnClick() {
  DI::SignalBus& bus = *_signalBus;
  // The input and sound signals are optional and are skipped on a bus that lacks them. The guide's
  // own signals below are fired without a check and rely on having been declared.
  if (bus.IsDeclared<InputSignals::InputDownSignal>()) bus.Fire(InputSignals::InputDownSignal{&GetGameObject()});
  if (bus.IsDeclared<AudioSignals::UIAudioPlaySignal>())
    bus.Fire(AudioSignals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  // The state changes before the signal goes out, so a handler that reads CurrentState sees the
  // new value, while GetButton still returns the old face until ShowCurrentButton has run.
  if (_currentGuideButtonState == GuideButtonState::On) {
    _currentGuideButtonState = GuideButtonState::Off;
    bus.Fire(RecSignals::TutorialLevelRecCloseSignal{});
  } else {
    _currentGuideButtonState = GuideButtonState::On;
    bus.Fire(RecSignals::TutorialLevelRecShowSignal{});
  }
  ShowCurrentButton();
}

void LevelRecButton::ShowCurrentButton() {
  // All faces go dark first, then the first live one of the current state is lit; a second face of
  // the same state stays hidden. If none matches, GetButton returns null.
  for (const GuideButton& face : _buttons)
    if (auto* button = face.Button.Get()) button->GetGameObject().SetActive(false);
  _currentButton = {};
  for (const GuideButton& face : _buttons)
    if (face.State == _currentGuideButtonState)
      if (auto* button = face.Button.Get()) {
        button->GetGameObject().SetActive(true);
        _currentButton = button;
        break;
      }
}

// The bounds sit 1.1 below the button's own position: a button at y 5 reports y 3.9.
Entities::Interactable::Interfaces::Bounds LevelRecButton::GetBounds() const {
  return {GetGameObject().Position() - Engine::Vec3{0, BoundsDrop, 0}, {BoundsSide, BoundsSide, BoundsSide}};
}

}  // namespace Game::UI::RecArrows
