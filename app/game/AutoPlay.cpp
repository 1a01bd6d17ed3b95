#include "app/game/AutoPlay.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "app/game/HeadlessTapper.h"
#include "flow/Tests/Utils/FirstLaunchTapper.h"
#include "flow/GameManager/GameManager.h"
#include "flow/Tests/Utils/GameSimulationController.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/TestInputManager.h"
#include "frame/SceneManager/SceneManager.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/WindowManager/IWinWindow.h"
#include "map/MainMenu/LevelLauncher.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/TimeManager/TimeManager.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game {

using Managers::GameManager::GameState;

namespace {
// Frames allowed for a level to load, and for its windows to be tapped away.
constexpr int LoadingFrames = 60 * 60;
// Far from every object: the press that starts the play lands on nothing.
constexpr Engine::Vec3 NowherePoint{-10000, -10000, 0};
}  // namespace

AutoPlay::AutoPlay(Engine::Engine& engine, Context::ContextSystem& contexts, std::function<void(const std::string&)> print)
    : _engine(engine), _contexts(contexts), _print(std::move(print)) {}

bool AutoPlay::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames && !done(); ++i) _engine.StepFrame();
  return done();
}

int AutoPlay::Play(const std::vector<int>& levels) {
  DI::Container& app = *_contexts.ApplicationContainer();
  auto& manager = app.Resolve<Managers::GameManager::GameManager>();
  auto& scenes = app.Resolve<Managers::SceneManager::SceneManager>();
  if (!StepUntil(
          [&] {
            return manager.GetCurrentState() == GameState::Menu && scenes.IsReady() && _engine.Scenes().IsLoaded("menu");
          },
          LoadingFrames)) {
    _print("auto-play: the menu is not up");
    return 0;
  }
  // A fresh profile first asks for a name and a difficulty, as the player would give them.
  if (!Tests::Utils::PassFirstLaunch(_engine, app.Resolve<UI::Windows::WindowManager>(),
                                     app.Resolve<Managers::SaveManager::ISaveManager>(), LoadingFrames, _print)) {
    _print("auto-play: the first launch's profile windows did not close");
    return 0;
  }
  int won = 0;
  for (int level : levels) {
    if (!PlayLevel(level)) break;
    ++won;
  }
  return won;
}

bool AutoPlay::StartLevel(int level) {
  DI::Container& app = *_contexts.ApplicationContainer();
  UI::Buttons::LevelLauncher launcher(app.Resolve<Managers::SaveManager::ISaveManager>(),
                                      app.Resolve<Managers::PackManager::PackManager>(),
                                      app.Resolve<Managers::GameManager::GameManager>(), app.Resolve<DI::SignalBus>(),
                                      app.Resolve<Managers::GameManager::IGameSettingsProvider>());
  return launcher.Start(level);
}

bool AutoPlay::StartPlay(int level) {
  DI::Container& app = *_contexts.ApplicationContainer();
  auto& manager = app.Resolve<Managers::GameManager::GameManager>();
  auto& scenes = app.Resolve<Managers::SceneManager::SceneManager>();
  auto& windows = app.Resolve<UI::Windows::WindowManager>();
  const std::string scene = fmt::format("level_{0}", level);
  // A level that cannot be played is left for where the player came from, not entered.
  auto isLeft = [&] {
    const GameState state = manager.GetCurrentState();
    return state == GameState::Menu || state == GameState::Map;
  };
  if (!StepUntil(
          [&] {
            return isLeft() ||
                   (manager.GetCurrentState() == GameState::PreGameplay && scenes.IsReady() && _engine.Scenes().IsLoaded(scene));
          },
          LoadingFrames) ||
      isLeft()) {
    const std::string state = Managers::GameManager::ToString(manager.GetCurrentState());
    _print(isLeft() ? fmt::format("auto-play: level {0} was not entered (the game went back to {1})", level, state)
                    : fmt::format("auto-play: level {0} did not load (the game is in {1})", level, state));
    return false;
  }
  // The player's taps on the loading window's continue and the briefing's Play; then a press of
  // the pointer, which starts the play.
  auto& loading = windows.GetWindow<UI::Windows::LoadingLevelWindow::LoadingLevelWindow>();
  auto& briefing = windows.GetWindow<UI::Windows::BriefingWindow::BriefingWindow>();
  auto* pointer = dynamic_cast<Tests::Utils::TestInputManager*>(&app.Resolve<Managers::InputManager::IInputManager>());
  if (!pointer) throw std::logic_error("auto-play: the simulated pointer is not the bound input manager");
  HeadlessTapper tapper(_engine, _print);
  bool pressed = false;
  for (int frame = 0; frame < LoadingFrames && manager.GetCurrentState() == GameState::PreGameplay; ++frame) {
    if (loading.IsShowing() || briefing.IsShowing()) {
      tapper.BeforeFrame();
    } else if (!pressed) {
      pointer->Click(0.1f, NowherePoint);
      pressed = true;
    }
    _engine.StepFrame();
  }
  if (manager.GetCurrentState() != GameState::Gameplay) {
    _print(fmt::format("auto-play: level {0}: the play did not start (the game is in {1})", level,
                       Managers::GameManager::ToString(manager.GetCurrentState())));
    return false;
  }
  return true;
}

bool AutoPlay::PlayLevel(int level) {
  if (!StartLevel(level)) {
    _print(fmt::format("auto-play: level {0} could not be started", level));
    return false;
  }
  if (!StartPlay(level)) return false;
  DI::Container& app = *_contexts.ApplicationContainer();
  Engine::GameObject* root = _engine.GetWorld().FindByName("Level");
  DI::Container* scope = root ? _contexts.ContainerFor(*root) : nullptr;
  if (!scope) {
    _print(fmt::format("auto-play: level {0} has no level scope", level));
    return false;
  }
  auto& manager = app.Resolve<Managers::GameManager::GameManager>();
  Tests::Utils::GameSimulationController controller(app.Resolve<Managers::InputManager::IInputManager>(), manager,
                                                    app.Resolve<DI::SignalBus>(),
                                                    app.Resolve<UI::Windows::WindowManager>());
  controller.InjectSceneContext(*scope);
  auto& timer = scope->Resolve<Managers::TimeManager::TimeManager>();
  const double frameSeconds = _engine.Time().UnscaledDeltaTime() > 0 ? _engine.Time().UnscaledDeltaTime() : 1.0 / 60.0;
  const long long maxFrames = std::llround(MaxPlaySeconds / frameSeconds);
  const auto wallStart = std::chrono::steady_clock::now();
  long long frames = 0;
  while (!controller.IsSimulationFinished() && frames < maxFrames) {
    _engine.StepFrame();
    ++frames;
    controller.Tick();
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const bool won = controller.IsSimulationFinished();
  const int stars = timer.GetStars();
  controller.Dispose();
  if (!won) {
    _print(fmt::format("auto-play: level {0} not won within {1:.0f} s of play ({2} frames, the game is in {3}, "
                       "{4:.2f} s wall-clock)",
                       level, MaxPlaySeconds, frames, Managers::GameManager::ToString(manager.GetCurrentState()), wall));
    return false;
  }
  _print(fmt::format("auto-play: level {0} won in {1:.1f} s of play ({2} stars), {3} frames, {4:.3f} s wall-clock",
                     level, static_cast<double>(frames) * frameSeconds, stars, frames, wall));
  // The win flow ends by opening the win window; the next level starts from there, as its Play does.
  auto& windows = app.Resolve<UI::Windows::WindowManager>();
  auto& winWindow = windows.GetWindow<UI::Windows::IWinWindow>();
  if (!StepUntil([&] { return winWindow.IsShowing(); }, LoadingFrames)) {
    _print(fmt::format("auto-play: level {0}: the win window did not open", level));
    return false;
  }
  windows.Hide(winWindow);
  return true;
}

}  // namespace Game
