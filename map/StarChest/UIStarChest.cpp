/*
 * Draws the star count on the chest and, when the profile has a star to show, plays its flight
 * first. UpdateState is the centre: initialization, game state changes, star updates and the
 * return from the tutorial lead there, and it chooses between hiding the chest, a plain Display
 * and StartFlight. A flight shows the count less one, and its landing writes the save events and
 * displays the real count. `_flight` holds whichever sequence is current, so that a redraw can
 * stop it.
 */
#include "map/StarChest/UIStarChest.h"

#include <fmt/format.h>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/FXWinStar/IFXWinStarManager.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "map/LevelChest/UILevelChest.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Path.h"
#include "platform/tween/Punch.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/StarManager/Signals/StarsUpdatedSignal.h"
#include "rules/StarManager/StarManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/ChestStarWindow/ChestStarWindow.h"
#include "windows/GenericPopupWindow/GenericPopupWindow.h"

namespace Game::UI::StarChest {

using Managers::AudioManager::EUIAudioClip;
using Managers::AudioManager::Signals::UIAudioPlaySignal;
using Managers::GameManager::GameState;

void UIStarChest::Construct(DI::Resolver& resolver) {
  // The level chest is looked up through the scope when the function is called, not here, so the
  // two chests need not be constructed in a fixed order.
  DI::Container* scope = &resolver.Scope();
  auto& engine = resolver.Resolve<Engine::Engine>();
  Construct(Collaborators{
      resolver.Resolve<Managers::StarManager::StarManager>(), resolver.Resolve<DI::SignalBus>(),
      resolver.Resolve<Windows::IWindowManager>(), resolver.Resolve<Localization::LocalizationSystem>(),
      resolver.Resolve<Managers::SaveManager::ISaveManager>(), resolver.TryResolve<FX::IFXWinStarManager>(),
      resolver.TryResolve<IUIIconLocator>(),
      [scope]() -> Engine::GameObject* {
        auto* chest = scope->TryResolve<LevelChest::UILevelChest>();
        return chest ? &chest->GetGameObject() : nullptr;
      },
      resolver.Resolve<Tween::TweenSystem>(),
      [&engine] {
        // Read at each call, so a flight uses the screen size at the time it starts moving.
        const Engine::ScreenSize size = engine.Screen();
        return Engine::Vec2{static_cast<float>(size.Width), static_cast<float>(size.Height)};
      }});
}

void UIStarChest::Construct(const Collaborators& c) {
  _starManager = &c.StarManager;
  _signalBus = &c.SignalBus;
  _windowManager = &c.WindowManager;
  _localizationSystem = &c.LocalizationSystem;
  _saveManager = &c.SaveManager;
  _fxWinStarManager = c.FxWinStarManager;
  _iconLocator = c.IconLocator;
  _levelChest = c.LevelChest;
  _tweens = &c.Tweens;
  _screenSize = c.ScreenSize;
  _parts = ChestParts::Find(GetGameObject(), true);
  // Clearing first keeps a second Construct from leaving two handlers for one signal; the click
  // subscriptions below are replaced by assignment.
  _subscriptions.clear();
  _subscriptions.push_back(c.SignalBus.Subscribe<Managers::GameManager::Signals::GameStateChangedSignal>(
      [this](const Managers::GameManager::Signals::GameStateChangedSignal& s) {
        OnGameStateChanged(static_cast<int32_t>(s.NewGameState));
      }));
  _subscriptions.push_back(
      c.SignalBus.Subscribe<Managers::StarManager::Signals::StarsUpdatedSignal>([this] { UpdateState(); }));
  _popupClick = _parts.PopupButton->AddListener([this] { OnPopupClick(); });
  _openClick = _parts.OpenButton->AddListener([this] { OnOpenClick(); });
  _openSound = _parts.OpenButton->AddListener(
      [this] { _signalBus->Fire(UIAudioPlaySignal{EUIAudioClip::ButtonClick}); });
}

void UIStarChest::Initialize() {
  UpdateState();
  // Set after the first draw, so game state signals that come earlier do not redraw the chest.
  // StarsUpdatedSignal is not held back by this flag.
  _initialized = true;
}

void UIStarChest::OnGameStateChanged(int32_t newGameState) {
  const auto state = static_cast<GameState>(newGameState);
  if (_initialized && (state == GameState::Menu || state == GameState::Empty)) UpdateState();
}

void UIStarChest::UpdateState() {
  const int32_t count = _starManager->GetCount();
  const int32_t max = _starManager->GetMaxCount();
  Managers::SaveManager::ISaveStorage* storage = _saveManager->GetActiveStorage();
  // With the first star already marked, a waiting star decides between a flight and a plain draw.
  // Otherwise, which includes having no active storage, a count of 0 hides the chest and a higher
  // count starts the first-star flight.
  if (storage && storage->GetFirstStarEvent()) {
    GetGameObject().SetActive(true);
    if (!storage->GetCollectStarEvent()) return Display(count, max, true);
    return StartFlight(count, max, false);
  }
  if (count == 0) {
    GetGameObject().SetActive(false);
    return;
  }
  GetGameObject().SetActive(true);
  StartFlight(count, max, true);
}

// `fullFinish` decides whether a full chest also gets the open text, the sound and the move to the
// top; the flight passes false for its interim draw. For 7 of 10 the text is "7/10" and the fill
// 0.7. A maximum of 0 avoids the division and gives a full bar, and any count from 0 up then
// counts as full.
void UIStarChest::Display(int32_t count, int32_t max, bool fullFinish) {
  _parts.Count->SetText(fmt::format("{}/{}", count, max));
  const bool full = count >= max;
  _parts.ShowOpen(full);
  _parts.Fill->SetFillAmount(max > 0 ? static_cast<float>(count) / static_cast<float>(max) : 1.0f);
  if (!fullFinish || !full) return;
  MoveToTop();
  _parts.Count->SetText(_localizationSystem->_("ui.window.chest.open"));
  _signalBus->Fire(UIAudioPlaySignal{EUIAudioClip::ChestAviable});
}

void UIStarChest::StartFlight(int32_t count, int32_t max, bool firstStar) {
  // A redraw during a flight starts it again: the star flying now goes back first.
  _flight.Kill();
  // The chest stays one star behind until the landing: at 10 of 10 it shows "9/10" and closed,
  // then opens when the star arrives.
  Display(count - 1, max, false);
  _flying = true;
  // The save events change at the landing and not at the start, so a flight killed before it
  // leaves them as they were and the next UpdateState can play it again.
  auto land = [this, count, max, firstStar](Engine::GameObject* star) {
    if (Managers::SaveManager::ISaveStorage* storage = _saveManager->GetActiveStorage()) {
      storage->SetCollectStarEvent(false);
      if (firstStar) storage->SetFirstStarEvent();
    }
    if (star && _fxWinStarManager) _fxWinStarManager->CustomDespawn(*star);
    // The landing gets a sequence of its own: first the real count, then the shake of the closed
    // picture.
    _flight = _tweens->CreateSequence();
    _flight.SetTarget(Engine::Handle<Engine::Object>(&GetGameObject()));
    _flight.AppendCallback([this, count, max] {
      GetGameObject().SetActive(true);
      Display(count, max, true);
      _flying = false;
    });
    _flight.Append(Tween::PunchRotation(*_tweens, *_parts.Close,
                                        {.DurationSeconds = 1, .Strength = {0, 0, 10}, .Vibrato = 10, .Elasticity = 1}));
  };
  _flight = _tweens->CreateSequence();
  _flight.SetTarget(Engine::Handle<Engine::Object>(&GetGameObject()));
  _flight.AppendInterval(FlightWait);
  // The star is spawned inside the callback, after the wait, so the chest's position is read when
  // the star leaves and not when the flight was requested.
  _flight.AppendCallback([this, land] {
    // Without the star effects there is nothing to fly, but the landing still has to run to update
    // the save and the counter.
    if (!_fxWinStarManager) return land(nullptr);
    const Engine::Vec2 screen = _screenSize ? _screenSize() : Engine::Vec2{};
    const Engine::Vec3 start{screen.x / 2, screen.y / 2, 0};
    const Engine::Vec3 target = GetGameObject().Position();
    const float quarter = screen.y / 4;
    Engine::GameObject& star = _fxWinStarManager->SpawnCustom(start);
    // Held as a handle because the callbacks below run later, when the star may already be gone;
    // both cope with null.
    Engine::Handle<Engine::GameObject> starHandle(&star);
    star.SetLocalScale({0.5f, 0.5f, 0.5f});
    Tween::Sequence flight = _tweens->CreateSequence();
    flight.SetTarget(Engine::Handle<Engine::Object>(&GetGameObject()));
    flight.Append(Tween::ToVec3(*_tweens, star, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale,
                                {3, 3, 3}, FlightGrowSeconds));
    flight.Append(Tween::ToVec3(*_tweens, star, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale,
                                {1, 1, 1}, FlightGrowSeconds));
    // The path runs from the start through a point up and to the right, then above the middle of the
    // way, into the chest.
    const Engine::Vec3 rise = start + Engine::Vec3{screen.y / 8, quarter, 0};
    // On a 1200 by 800 screen with the chest at (200, 100), the start is (600, 400), the first
    // point (700, 600) and this one (400, 250) raised by 200 to (400, 450).
    const Engine::Vec3 middle = (start + target) * 0.5f + Engine::Vec3{0, quarter, 0};
    // Growing and shrinking take 0.6 s each, 1.2 s together. The move starts at 0.2 s and lasts 1
    // s, so the star reaches the chest just as it is back at scale 1.
    flight.Insert(FlightMoveAt, Tween::PathPosition(*_tweens, star, {rise, middle, target}, FlightMoveSeconds));
    flight.OnComplete([land, starHandle] { land(starHandle.Get()); });
    // A flight cut short gives its star back too (a star already given back is not out).
    flight.OnKill([this, starHandle] {
      if (Engine::GameObject* out = starHandle.Get()) _fxWinStarManager->CustomDespawn(*out);
    });
    // Replaces the waiting sequence, so that a Kill from a later StartFlight reaches the moving
    // star and its OnKill.
    _flight = flight;
  });
}

void UIStarChest::MoveToTop() {
  // The function itself may be unset, which is checked here; a null result from it is handled by
  // MoveAbove.
  if (!_levelChest) return;
  MoveAbove(GetGameObject(), _levelChest());
}

void UIStarChest::OnPopupClick() {
  auto show = [this](std::shared_ptr<const Render::Sprite> sprite) {
    Windows::GenericPopupWindowParams params;
    params.HeaderText = _localizationSystem->_("ui.popup.star_chest.header");
    // The popup always names ten stars, whatever the chest's maximum.
    params.MessageText = _localizationSystem->_("ui.popup.star_chest.text", {"10"});
    params.OkText = _localizationSystem->_("ui.button.ok");
    params.ScreenType = Analytics::EScreenType::ChestStarPopup;
    params.Sprite = std::move(sprite);
    _windowManager->Show<Windows::GenericPopupWindow::GenericPopupWindow>({params});
  };
  // The locator passes the sprite to `show`, which opens the popup; without a locator the popup
  // opens at once with no picture.
  if (_iconLocator) return _iconLocator->GetIconToStringAsync("PopupStarChest", show);
  show(nullptr);
}

void UIStarChest::OnOpenClick() {
  _windowManager->Show<Windows::ChestStarWindow::ChestStarWindow>();
  // Tweens on the button are completed before it is hidden, so it is not left halfway through one.
  // The next Display of a full chest turns it on again.
  _tweens->Complete(_parts.OpenButton->GetGameObject(), true);
  _parts.OpenButton->GetGameObject().SetActive(false);
}

void UIStarChest::SetParent(Engine::GameObject& parent) { _lift.Lift(GetGameObject(), parent); }

void UIStarChest::ResetObject() {
  // The chest goes back before the redraw, because a full chest is moved above the level chest and
  // MoveAbove does nothing unless both share a parent.
  _lift.Return(GetGameObject());
  UpdateState();
}

::UI::RectTransform* UIStarChest::GetRectTransform() { return GetGameObject().Get<::UI::RectTransform>(); }

void UIStarChest::OnDestroyed() {
  _subscriptions.clear();
  _popupClick = {};
  _openClick = {};
  _openSound = {};
  // The flight's sequences are tied to the chest and go with it.
}

}  // namespace Game::UI::StarChest
