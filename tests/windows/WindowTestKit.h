/*
 * Provides the fixture for window manager tests: a fake game state, windows that fade, and a kit
 * that wires a real manager to a bus and a pause flag. A window from MakeWindow registers itself
 * with the kit's manager, and its fades advance only as Step runs frames. The kit listens on the
 * same bus and records what the manager announces.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/GameManager/GamePauseManager.h"
#include "frame/SceneManager/Signals/SceneUnloadSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "tests/frame/HeadlessTestEngine.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace WindowsTest {

using Game::Managers::GameManager::GameState;

// A requested state is only noted in Asked. State keeps the value the test gave it, so the manager
// can't change its own conditions.
struct FakeGameManager final : Game::Managers::GameManager::IGameManager {
  GameState State = GameState::Menu;
  std::vector<GameState> Asked;
  GameState GetCurrentState() const override { return State; }
  void ChangeState(GameState state) override { Asked.push_back(state); }
};

// A window as most are made: a component on its own object, with the common pattern's fades.
class FadingWindow : public Engine::Component, public Game::UI::Windows::IWindow {
 public:
  // This has to run before Show, Hide or IsShowing, which all use Common without a check.
  void Construct(Game::UI::Windows::WindowManager& manager, Tween::TweenSystem& tweens, DI::SignalBus& bus,
                 const Engine::ITime& time) {
    Common = std::make_unique<Game::UI::Windows::WindowCommon>(GetGameObject(), tweens, bus, time);
    Common->Register(manager, *this);
  }
  void Show(const std::vector<std::any>&) override {
    ++Shows;
    Common->Open(0.2f);
  }
  void Hide() override {
    ++Hides;
    // The callback holds this window's address and counts only fade-outs that reach their end, so
    // Hides can be higher than FadeEnds.
    Common->Close(0.2f, [this] { ++FadeEnds; });
  }
  bool IsShowing() const override { return Common->IsShowing(); }

  std::unique_ptr<Game::UI::Windows::WindowCommon> Common;
  int Shows = 0, Hides = 0, FadeEnds = 0;
};
// Adds nothing but a second type, so that a lookup can match a window through its base.
class DerivedFadingWindow final : public FadingWindow {};

// An engine stepped by hand, the bus with the signals the manager needs, the pause flag and a game
// state the test sets; the manager over them.
struct ManagerKit {
  // The order of the members matters: Pause and Manager are built from Bus, so it comes before
  // them. Subscriptions comes last and is therefore destroyed first, while the bus and the
  // counters its handlers write to still exist.
  FrameTest::HeadlessTestEngine Core{1.0 / 60.0};
  DI::SignalBus Bus;
  Game::Managers::GameManager::GamePauseManager Pause{Bus};
  FakeGameManager Game;
  Game::UI::Windows::WindowManager Manager{Bus, Game, Pause};
  std::vector<bool> InputWindows;
  int PauseChanges = 0;
  std::vector<DI::Subscription> Subscriptions;

  ManagerKit() {
    // The signals are declared before the manager is initialised and before the kit subscribes to
    // two of them.
    Bus.DeclareSignal<Game::UI::Windows::Signals::InputWindowsSignal>();
    Bus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
    Bus.DeclareSignal<Game::Managers::SceneManager::Signals::SceneUnloadSignal>();
    Bus.DeclareSignal<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>();
    Manager.Initialize();
    Subscriptions.push_back(Bus.Subscribe<Game::UI::Windows::Signals::InputWindowsSignal>(
        [this](const Game::UI::Windows::Signals::InputWindowsSignal& s) { InputWindows.push_back(s.IsWindowOpen); }));
    Subscriptions.push_back(
        Bus.Subscribe<Game::Managers::GameManager::Signals::GamePauseChangedSignal>([this] { ++PauseChanges; }));
  }
  // The body of a destructor runs before the members go, so the manager lets go while the bus and
  // the world's windows are still alive.
  ~ManagerKit() { Manager.Dispose(); }

  template <typename T = FadingWindow>
  T& MakeWindow(const char* name) {
    // The world owns the object, so the reference returned is good only until that object is
    // destroyed.
    auto& window = Core.engine->GetWorld().Create(name).Add<T>();
    window.Construct(Manager, *Core.tweens, Bus, Core.engine->Time());
    return window;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Core.engine->StepFrame();
  }
};

}  // namespace WindowsTest
