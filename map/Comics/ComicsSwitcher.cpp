/*
 * Plays the panels of a comics screen in order and then decides where the game goes next.
 * Construct starts the Show routine, which waits on each panel frame by frame, while key presses
 * merely set flags that it polls. Fade only records a target; Update moves the overlay's alpha
 * towards it, so fades run alongside the routine. Once the panels are done, Finish stores the
 * level and, where needed, the chapter, and changes the state to the map or to level loading.
 */
#include "map/Comics/ComicsSwitcher.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/LevelSettingsManager/ELevelType.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "map/Buttons/LevelPackCheck.h"
#include "map/Comics/Comics.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::ComicsSwitcher {

using Managers::GameManager::GameState;
using Managers::GamepadInputManager::PlayerActionTypes;

// Defined here, where LevelPackCheck is a complete type: destroying the unique_ptr that holds it
// needs the full definition.
ComicsSwitcher::ComicsSwitcher() = default;
ComicsSwitcher::~ComicsSwitcher() = default;

void ComicsSwitcher::Load(ComicsSwitcher& switcher, const Engine::FieldReader& fields) {
  // An absent field keeps the value the switcher already has; a present list replaces the old one
  // entirely.
  if (fields.Has("Comics")) {
    switcher.Comics.clear();
    for (Engine::GameObject* object : fields.ObjectRefs("Comics")) {
      auto* panel = object ? object->Get<UI::ComicsSwitcher::Comics>() : nullptr;
      if (!panel) fields.Fail("Comics", "lists an object without a Comics panel");
      switcher.Comics.emplace_back(panel);
    }
  }
  switcher.ComicsKey = fields.String("ComicsKey", switcher.ComicsKey);
  switcher.NextLevel = fields.Int("NextLevel", switcher.NextLevel);
  if (fields.Has("_fade")) switcher._fade = fields.ComponentRef<::UI::Image>("_fade");
  if (fields.Has("_text")) switcher._text = fields.ComponentRef<::UI::Text>("_text");
  if (fields.Has("_next1")) switcher._next1 = fields.ComponentRef<::UI::Button>("_next1");
  if (fields.Has("_next2")) switcher._next2 = fields.ComponentRef<::UI::Button>("_next2");
  if (fields.Has("_skip")) switcher._skip = fields.ComponentRef<::UI::Button>("_skip");
}

void ComicsSwitcher::Construct(DI::Resolver& resolver) {
  auto* packs = resolver.TryResolve<Managers::PackManager::PackManager>();
  auto* network = resolver.TryResolve<Managers::NetworkManager::NetworkManager>();
  auto* space = resolver.TryResolve<Managers::FreeSpaceManager::FreeSpaceManager>();
  auto* windows = resolver.TryResolve<Windows::IWindowManager>();
  // The check needs all four services. If one is missing, _packs stays null and Finish goes
  // without asking whether the level is on the device.
  if (packs && network && space && windows)
    _ownPacks = std::make_unique<Buttons::LevelPackCheck>(*packs, *network, *space, *windows);
  Construct({resolver.Resolve<Localization::LocalizationSystem>(), resolver.Resolve<DI::SignalBus>(),
             resolver.Resolve<Managers::GameManager::IGameManager>(),
             resolver.Resolve<Managers::GameManager::IGameSettingsProvider>(),
             resolver.Resolve<Managers::SaveManager::ISaveManager>(), resolver.TryResolve<GamepadIcon>(),
             _ownPacks.get()});
}

void ComicsSwitcher::Construct(const Collaborators& c) {
  _localizationSystem = &c.Localization;
  _signalBus = &c.Bus;
  _gameManager = &c.GameManager;
  _settings = &c.Settings;
  _saveManager = &c.Saves;
  _gamepadIconProvider = c.Gamepad;
  _packs = c.Packs;
  // Old listeners go first, so that constructing again does not leave a button with two.
  _buttonListeners.clear();
  if (auto* skip = _skip.Get()) _buttonListeners.push_back(skip->AddListener([this] { OnSkip(); }));
  for (auto* next : {_next1.Get(), _next2.Get()})
    if (next) _buttonListeners.push_back(next->AddListener([this] { OnNext(); }));
  // Started after the collaborators are stored, because the routine reads them from its first
  // lines on.
  _show = GetWorld().Routines().Start(Show(), this);
  _inputDown = c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); });
}

// Accept moves on by one panel, Reject leaves them all. Nothing is stopped here: the routine sees
// the flag when it next checks its wait.
void ComicsSwitcher::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  if (signal.ActionType != PlayerActionTypes::Accept && signal.ActionType != PlayerActionTypes::Reject) return;
  _signalBus->Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  if (signal.ActionType == PlayerActionTypes::Accept) _nextFlag = true;
  else _skipFlag = true;
}

// False before Construct and again once the routine has run to its end.
bool ComicsSwitcher::IsShowing() const { return _show && GetWorld().Routines().IsRunning(_show); }

Engine::Routine ComicsSwitcher::Show() {
  if (_gamepadIconProvider) {
    if (auto* skip = _skip.Get()) _gamepadIconProvider->GetGamepadIconImage(*skip, PlayerActionTypes::Reject);
    if (auto* next = _next2.Get()) _gamepadIconProvider->GetGamepadIconImage(*next, PlayerActionTypes::Accept);
  }
  // Seen as soon as it starts: read before it is marked, so the end knows a first viewing.
  bool seenBefore = false;
  // Without an active storage nothing is marked and seenBefore stays false; Finish tests the
  // storage again. Marking at the start means that a comics left halfway counts as seen.
  if (auto* storage = _saveManager->GetActiveStorage()) {
    seenBefore = storage->Has(ComicsKey);
    storage->Set(ComicsKey, true);
  }
  // Covers the screen at once, so the first panel is uncovered from a full overlay.
  Fade(1, 0);
  for (const Engine::Handle<UI::ComicsSwitcher::Comics>& handle : Comics) {
    // The skip flag is not reset in this routine, so every remaining panel is passed over without
    // being shown.
    if (_skipFlag) continue;
    UI::ComicsSwitcher::Comics* panel = handle.Get();
    if (!panel) continue;
    // A panel built after the screen has not hidden and timed itself yet.
    panel->Construct();
    // Not awaited: the overlay clears while the panel is already playing. Without a fade-in it
    // clears at once.
    Fade(0, panel->IsNeedFadeIn() ? FadeSeconds : 0);
    if (auto* caption = _text.Get()) caption->SetText(_localizationSystem->_(panel->GetComicsText()));
    panel->Play();
    _current = handle;
    while (handle && handle->IsPlaying() && !_nextFlag && !_skipFlag) co_await Engine::NextFrame{};
    _current = {};
    // The panel may have been destroyed during the wait, so the handle is tested again before it
    // is used.
    if (!handle) continue;
    const bool fadeOut = handle->IsNeedFadeOut();
    handle->Stop();
    if (fadeOut) {
      Fade(1, FadeSeconds);
      // Update needs this time to carry the fade; going straight on would let the next panel's
      // Fade replace it.
      co_await Engine::Seconds{FadeSeconds};
    }
    // Cleared after the fade as well, so a press made during it does not cut the following panel
    // short.
    _nextFlag = false;
  }
  // Finish thus runs at least a frame after the start, even if the list is empty or all panels
  // were skipped.
  co_await Engine::NextFrame{};
  Finish(seenBefore);
}

void ComicsSwitcher::Finish(bool seenBefore) {
  auto* storage = _saveManager->GetActiveStorage();
  if (!storage) {
    GetWorld().Log().Error("The comics ended without an active profile: to the map");
    _gameManager->ChangeState(GameState::Map);
    return;
  }
  const auto& settings = _settings->GetGameSettings();
  const int32_t length = settings.ChapterLength;
  // Has to come before the divisions by length further down.
  if (length <= 0) {
    // No chapter can be counted: the map opens on the chapter stored.
    GetWorld().Log().ErrorF("The chapter length {0} is not above 0: the comics ends on the map", length);
    storage->SetCurrentLevel(NextLevel);
    _gameManager->ChangeState(GameState::Map);
    return;
  }
  const int32_t maxLevel = settings.MaxLevel;
  storage->SetCurrentLevel(NextLevel);
  if (NextLevel < 0 || seenBefore) {
    // With a length of 15, level 30 gives chapter 2, but chapter 1 if 30 is also MaxLevel. A
    // NextLevel of -1 gives chapter 0, since integer division drops the fraction towards zero.
    storage->SetCurrentChapter(NextLevel / length - (NextLevel == maxLevel ? 1 : 0));
    _gameManager->ChangeState(GameState::Map);
    return;
  }
  if (NextLevel + 1 == settings.FirstBonusLevel || NextLevel == maxLevel) {
    // With a length of 15 and a FirstBonusLevel of 45, NextLevel 44 gives 45 / 15 - 1 = 2, the
    // chapter holding levels 30 to 44.
    storage->SetCurrentChapter((NextLevel + 1) / length - 1);
    _gameManager->ChangeState(GameState::Map);
    return;
  }
  // A level no pack here holds could not load: its chapter's map fetches the pack from its stand.
  if (_packs && !_packs->IsOnDevice(NextLevel)) {
    storage->SetCurrentChapter(NextLevel / length);
    _gameManager->ChangeState(GameState::Map);
    return;
  }
  // The comics leads into its level as the current one, whatever the last launch replayed.
  storage->SetTypeLevel(Managers::LevelSettingsManager::ELevelType::Current);
  // Reached on a first viewing, with a NextLevel of 0 or more that is neither MaxLevel nor the one
  // just before the first bonus level.
  _gameManager->ChangeState(GameState::LevelLoading);
}

void ComicsSwitcher::Fade(float alpha, float seconds) {
  // An instant change also cancels a running fade, which would otherwise overwrite the alpha in
  // the next Update.
  if (seconds <= 0) {
    _fading = false;
    SetFadeAlpha(alpha);
    return;
  }
  const auto* overlay = _fade.Get();
  // Starting from the alpha on screen lets a fade that interrupts another go on without a jump.
  // Without an overlay both ends are equal and only the timer runs.
  _fadeFrom = overlay ? overlay->GetColor().a : alpha;
  _fadeTo = alpha;
  _fadeSeconds = seconds;
  _fadeElapsed = 0;
  _fading = true;
}

void ComicsSwitcher::SetFadeAlpha(float alpha) {
  auto* overlay = _fade.Get();
  if (!overlay) return;
  // The authored colour is kept; only its alpha changes.
  Engine::Color color = overlay->GetColor();
  color.a = alpha;
  overlay->SetColor(color);
}

void ComicsSwitcher::Update() {
  if (!_fading) return;
  _fadeElapsed += GetWorld().Time().DeltaTime();
  // Held at 1, so a long frame lands exactly on the target. Fading from 1 to 0 over 0.5 seconds,
  // 0.125 elapsed gives t = 0.25 and an alpha of 0.75.
  const float t = _fadeElapsed >= _fadeSeconds ? 1.0f : _fadeElapsed / _fadeSeconds;
  SetFadeAlpha(_fadeFrom + (_fadeTo - _fadeFrom) * t);
  if (t >= 1.0f) _fading = false;
}

}  // namespace Game::UI::ComicsSwitcher
