/*
 * Plays the game without a player by stepping engine frames, feeding simulated touches and waiting
 * for the game state or a window to change. PlayThroughMap enters the chapter from the menu and
 * then loops on the game state: it skips comics, plays levels, goes on from the win window and
 * picks the next stand on the map until a step fails or no further level can be started. PlayOne
 * starts a single given level instead, and both share ReachMenu and PlayLevel. Waiting is counted
 * in frames, since the game moves only when this code steps the engine.
 */
#include "app/game/AutoPlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "app/game/HeadlessTapper.h"
#include "flow/GameManager/GameManager.h"
#include "flow/Tests/Utils/FirstLaunchTapper.h"
#include "flow/Tests/Utils/GameSimulationController.h"
#include "flow/Tests/Utils/MapLevelStart.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/TestInputManager.h"
#include "frame/SceneManager/SceneManager.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/WindowManager/IWinWindow.h"
#include "map/Chapters/UIChapterMapSwitchButton.h"
#include "map/LevelButton/UILevelButton.h"
#include "map/LevelButton/UiBonusLevelButton.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "rules/TimeManager/TimeManager.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/ComingSoonWindow/ComingSoonWindow.h"
#include "windows/GenericErrorWindow/GenericErrorWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/LoadingPackWindow/LoadingPackWindow.h"
#include "windows/NetworkErrorWindow/NetworkErrorWindow.h"
#include "windows/RateWindow/RateWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game {

using Managers::GameManager::GameState;

namespace {
// Frames allowed for a level to load, and for its windows to be tapped away.
constexpr int LoadingFrames = 60 * 60;
// Frames allowed for a pack to arrive from the content server.
constexpr int DownloadFrames = 60 * 60 * 5;
// Frames a screen is given to answer a tap before it is tapped again, and how often.
constexpr int AnswerFrames = 90;
// With AnswerFrames this bounds a dead button: 5 taps of 2 frames, each followed by up to 90
// frames of waiting, make at most 460 frames before the caller gives up.
constexpr int Taps = 5;
// Far from every object: the press that starts the play lands on nothing.
constexpr Engine::Vec3 NowherePoint{-10000, -10000, 0};

}  // namespace

AutoPlay::AutoPlay(Engine::Engine& engine, Context::ContextSystem& contexts, std::function<void(const std::string&)> print)
    : _engine(engine), _contexts(contexts), _print(std::move(print)) {}

// The application container must exist before a run starts, since it is dereferenced here without
// a test.
DI::Container& AutoPlay::App() { return *_contexts.ApplicationContainer(); }

// The condition is tested before each frame and once more at the end. One that already holds costs
// no frame, and the effect of the last allowed frame still counts. As `done` may run twice on the
// same frame, it should have no side effects.
bool AutoPlay::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames && !done(); ++i) _engine.StepFrame();
  return done();
}

void AutoPlay::Tap(const Engine::GameObject& object) {
  // Touches go in through the headless back end's input, so a run on any other back end is a setup
  // error and throws instead of returning a failed play.
  auto* backend = dynamic_cast<Engine::HeadlessBackend*>(&_engine.Backend());
  if (!backend) throw std::logic_error("auto-play: the engine has no headless back end");
  Engine::Vec2 at{2, 2};
  // The tap goes to the middle of the rectangle: x 100 with width 40 gives 120. Under a canvas the
  // point is converted from world to screen coordinates; without one it is used as it is. An
  // object with no RectTransform is tapped at (2, 2).
  if (auto* rect = object.Get<::UI::RectTransform>()) {
    const Engine::Rect r = rect->WorldRect();
    const Engine::Vec3 middle{r.x + r.width / 2, r.y + r.height / 2, 0};
    const auto* canvas = object.GetInParent<::UI::Canvas>();
    at = canvas ? canvas->WorldToScreen(middle) : middle.XY();
  }
  _print(fmt::format("tap: {0} at ({1:.0f}, {2:.0f})", object.Path(), at.x, at.y));
  // Press and release go into separate frames at the same point, so the interface sees a finger go
  // down and then up. `object` is not read after this, because stepping a frame may change the
  // scene it belongs to.
  backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
  _engine.StepFrame();
  backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
  _engine.StepFrame();
}

bool AutoPlay::ReachMenu() {
  DI::Container& app = App();
  auto& manager = app.Resolve<Managers::GameManager::GameManager>();
  auto& scenes = app.Resolve<Managers::SceneManager::SceneManager>();
  if (!StepUntil(
          [&] {
            // The state alone is not enough: the callers look up objects of the menu scene next,
            // so the scene manager must be ready and the scene loaded as well.
            return manager.GetCurrentState() == GameState::Menu && scenes.IsReady() && _engine.Scenes().IsLoaded("menu");
          },
          LoadingFrames)) {
    _print("auto-play: the menu is not up");
    return false;
  }
  // A fresh profile first asks for a name and a difficulty, as the player would give them.
  if (!Tests::Utils::PassFirstLaunch(_engine, app.Resolve<UI::Windows::WindowManager>(),
                                     app.Resolve<Managers::SaveManager::ISaveManager>(), LoadingFrames, _print)) {
    _print("auto-play: the first launch's profile windows did not close");
    return false;
  }
  return true;
}

// A level enters Played before it is played and is counted in Won only after it is won. A run that
// fails on its third level therefore returns three levels in Played and a Won of 2.
AutoPlay::Outcome AutoPlay::PlayThroughMap() {
  Outcome outcome;
  if (!ReachMenu()) return outcome;
  DI::Container& app = App();
  auto& manager = app.Resolve<Managers::GameManager::GameManager>();
  auto& scenes = app.Resolve<Managers::SceneManager::SceneManager>();
  auto& saves = app.Resolve<Managers::SaveManager::ISaveManager>();
  auto state = [&] { return manager.GetCurrentState(); };
  // Into the chapter by the menu's chapter button; its covers wake up first.
  Engine::GameObject* menu = _engine.GetWorld().FindByName("MenuCanvas");
  Engine::GameObject* chapterButton = menu ? menu->Find("ChapterButton") : nullptr;
  if (!chapterButton) {
    _print("auto-play: the menu has no chapter button");
    return outcome;
  }
  // The same button pointer is used for each tap; that holds because the loop stops tapping once
  // the state has left Menu.
  for (int tap = 0; tap < Taps && state() == GameState::Menu; ++tap) {
    Tap(*chapterButton);
    StepUntil([&] { return state() != GameState::Menu; }, AnswerFrames);
  }
  if (state() == GameState::Menu) {
    _print("auto-play: the chapter button did not open the chapter");
    return outcome;
  }
  // As long as the game goes on: a comics is skipped, a level played, the map asked for the next one.
  while (true) {
    // The result is not needed: if the wait runs out with the state still Empty, the last branch
    // below prints that state and ends the run.
    StepUntil([&] { return scenes.IsReady() && state() != GameState::Empty; }, LoadingFrames);
    // One reading of the state chooses the branch, so the game cannot appear to change between two
    // of the tests.
    const GameState now = state();
    if (now == GameState::Comics) {
      Engine::GameObject* comics = _engine.GetWorld().FindByName("ComicsCanvas");
      Engine::GameObject* skip = comics ? comics->Find("SkipButton") : nullptr;
      if (!skip) {
        _print("auto-play: the comics has no skip button");
        return outcome;
      }
      for (int tap = 0; tap < Taps && state() == GameState::Comics; ++tap) {
        Tap(*skip);
        StepUntil([&] { return state() != GameState::Comics; }, AnswerFrames);
      }
      if (state() == GameState::Comics) {
        _print("auto-play: the comics' skip did not end it");
        return outcome;
      }
    } else if (now == GameState::LevelLoading || now == GameState::PreGameplay) {
      auto* storage = saves.GetActiveStorage();
      // Without an active storage the level is 0, and StartPlay then waits for a scene named
      // "level_0".
      const int level = storage ? storage->GetCurrentLevel() : 0;
      // GoOnFromMap reads this list to tell which levels the run already has behind it.
      outcome.Played.push_back(level);
      if (!PlayLevel(level)) return outcome;
      ++outcome.Won;
      if (!TapWinWindowPlay(level)) return outcome;
    } else if (now == GameState::Map) {
      if (!GoOnFromMap(outcome)) return outcome;
    } else {
      _print(fmt::format("auto-play: the game stopped in {0}", Managers::GameManager::ToString(now)));
      return outcome;
    }
  }
}

// True tells PlayThroughMap to read the game state again, which may still be Map, as it is after a
// pack has arrived. False ends the run.
bool AutoPlay::GoOnFromMap(Outcome& outcome) {
  DI::Container& app = App();
  auto& manager = app.Resolve<Managers::GameManager::GameManager>();
  auto& scenes = app.Resolve<Managers::SceneManager::SceneManager>();
  auto& windows = app.Resolve<UI::Windows::WindowManager>();
  auto* storage = app.Resolve<Managers::SaveManager::ISaveManager>().GetActiveStorage();
  if (!storage) return false;
  const int chapter = storage->GetCurrentChapter();
  const std::string map = fmt::format("map_{0}", chapter);
  if (!StepUntil([&] { return scenes.IsReady() && _engine.Scenes().IsLoaded(map); }, LoadingFrames)) {
    _print(fmt::format("auto-play: the map of chapter {0} did not come up", chapter));
    return false;
  }
  // The selected stand scrolls to the middle of the strip first.
  StepUntil([] { return false; }, 40);
  // The stored level, unless this run has won it already: then the one after the last won.
  int level = storage->GetCurrentLevel();
  // A failed level ends the run, so every level listed here has been won. With 4 and 5 played and
  // 5 still stored, the next one is 6; a stored 6 is not in the list and is taken as it is.
  if (std::find(outcome.Played.begin(), outcome.Played.end(), level) != outcome.Played.end())
    level = *std::max_element(outcome.Played.begin(), outcome.Played.end()) + 1;
  auto& world = _engine.GetWorld();
  // Looked up again before every tap: a tap may change the scene under it.
  auto standOf = [&]() -> const Engine::GameObject* {
    // Ordinary and bonus levels have stands of different component types, so both are searched. A
    // stand whose Button reference is not set is passed over, since that button's object is what
    // gets tapped.
    for (auto* button : world.FindAll<UI::LevelButton::UILevelButton>())
      if (button->Level == level && button->Button.Get()) return &button->Button.Get()->GetGameObject();
    for (auto* button : world.FindAll<UI::BonusLevelButton::UiBonusLevelButton>())
      if (button->Level == level && button->Button.Get()) return &button->Button.Get()->GetGameObject();
    return nullptr;
  };
  auto forwardArrow = [&]() -> const Engine::GameObject* {
    // The component type alone does not tell which way a switch button leads, so the object's name
    // picks the forward one. It must also be active in the hierarchy.
    for (auto* button : world.FindAll<UI::Buttons::UIChapterMapSwitchButton>())
      if (button->GetGameObject().ActiveInHierarchy() && button->GetGameObject().Name() == "NextChapterArrow" &&
          button->Button.Get())
        return &button->Button.Get()->GetGameObject();
    return nullptr;
  };
  auto& loadingPack = windows.GetWindow<UI::Windows::LoadingPackWindow::LoadingPackWindow>();
  auto& offline = windows.GetWindow<UI::Windows::NetworkErrorWindow::NetworkErrorWindow>();
  auto& comingSoon = windows.GetWindow<UI::Windows::ComingSoonWindow::ComingSoonWindow>();
  auto& spaceError = windows.GetWindow<UI::Windows::GenericErrorWindow::GenericErrorWindow>();
  // A tap on a stand has been answered once the game leaves the map or one of these four windows
  // shows. Which of them it was is sorted out after the taps.
  auto answered = [&] {
    return manager.GetCurrentState() != GameState::Map || loadingPack.IsShowing() || offline.IsShowing() ||
           comingSoon.IsShowing() || spaceError.IsShowing();
  };
  if (!standOf()) {
    // The level is on a later chapter's map: the forward arrow leads there (through its comics the
    // first time, else straight to that map).
    if (!forwardArrow()) {
      _print(fmt::format("auto-play: the map of chapter {0} has no stand of level {1} and no way on", chapter, level));
      return false;
    }
    // Going straight to another chapter's map can leave the state at Map, so the stored chapter is
    // also compared with the one read at the start.
    auto moved = [&] { return answered() || storage->GetCurrentChapter() != chapter; };
    for (int tap = 0; tap < Taps && !moved(); ++tap) {
      // The arrow may be gone while the map changes; then nothing is tapped and the loop only
      // waits.
      if (const auto* arrow = forwardArrow()) Tap(*arrow);
      StepUntil(moved, AnswerFrames);
    }
    if (!moved()) _print(fmt::format("auto-play: the forward arrow of chapter {0}'s map did nothing", chapter));
    return moved();
  }
  // A first tap selects a stand that is not selected yet; the tap on the selected stand starts it.
  for (int tap = 0; tap < Taps && storage->GetCurrentLevel() != level; ++tap) {
    if (const auto* stand = standOf()) Tap(*stand);
    // A selection shows as the stored current level becoming `level`. If it is already stored, the
    // loop is skipped and the taps below start the level.
    StepUntil([&] { return storage->GetCurrentLevel() == level; }, AnswerFrames);
  }
  for (int tap = 0; tap < Taps && !answered(); ++tap) {
    if (const auto* stand = standOf()) Tap(*stand);
    StepUntil(answered, AnswerFrames);
  }
  // Integer division gives the pack: with a ChapterLength of 20, level 45 gives 2 + 1 = 3. The
  // lower bound of 1 keeps a zero length from dividing by zero. The number is used only in the
  // messages.
  const int pack = level / std::max(1, app.Resolve<Managers::GameManager::IGameSettingsProvider>().GetGameSettings().ChapterLength) + 1;
  // Tested before the windows: once the game has left the map the step has succeeded, whatever
  // window is still showing.
  if (manager.GetCurrentState() != GameState::Map) return true;
  if (loadingPack.IsShowing()) {
    // The stand fetched the level's pack: the window closes once it is in, and the stand is tapped again.
    _print(fmt::format("auto-play: level {0}: pack {1} is on its way from the content server", level, pack));
    auto& packs = app.Resolve<Managers::PackManager::PackManager>();
    // The window can also close without the pack, so the pack manager is asked whether it now
    // holds the level's scene.
    if (!StepUntil([&] { return !loadingPack.IsShowing(); }, DownloadFrames) ||
        !packs.ContainsScene(fmt::format("level_{0}", level))) {
      _print(fmt::format("auto-play: level {0}: pack {1} did not arrive", level, pack));
      return false;
    }
    _print(fmt::format("auto-play: level {0}: pack {1} arrived", level, pack));
    // The game is still on the map here; the loop in PlayThroughMap calls this method again, and
    // it finds the same level.
    return true;
  }
  if (offline.IsShowing()) {
    _print(fmt::format("auto-play: level {0} is in pack {1}, which is not on this device and cannot be fetched "
                       "offline; the run ends at its stand",
                       level, pack));
    // The run still stops with false, but this flag lets the caller tell running out of available
    // levels from a failure. A full device or a stand that does nothing leaves it unset.
    outcome.EndedAtStand = true;
  } else if (comingSoon.IsShowing()) {
    _print(fmt::format("auto-play: level {0} is in no pack yet (coming soon); the run ends at its stand", level));
    outcome.EndedAtStand = true;
  } else if (spaceError.IsShowing()) {
    _print(fmt::format("auto-play: level {0}: pack {1} does not fit on this device", level, pack));
  } else {
    _print(fmt::format("auto-play: the stand of level {0} did nothing", level));
  }
  return false;
}

// The win window must already be open; PlayLevel returns true only after it has seen it.
bool AutoPlay::TapWinWindowPlay(int level) {
  DI::Container& app = App();
  auto& manager = app.Resolve<Managers::GameManager::GameManager>();
  auto& winWindow = app.Resolve<UI::Windows::WindowManager>().GetWindow<UI::Windows::IWinWindow>();
  // The window is resolved by its interface, which gives no access to its object, so it is cast to
  // a component to find the button. A failed cast ends in the same message as a missing button.
  auto* component = dynamic_cast<Engine::Component*>(&winWindow);
  Engine::GameObject* play = component ? component->GetGameObject().Find("Panel/PlayButton") : nullptr;
  if (!play) {
    _print("auto-play: the win window has no Play button");
    return false;
  }
  // These are states the loop in PlayThroughMap can go on from.
  auto left = [&] {
    const GameState state = manager.GetCurrentState();
    return state == GameState::LevelLoading || state == GameState::Map || state == GameState::Comics;
  };
  // The rate prompt may come over the win window: the run answers it with Later, as a player in
  // a hurry does.
  auto& rate = app.Resolve<UI::Windows::WindowManager>().GetWindow<UI::Windows::RateWindow::RateWindow>();
  for (int tap = 0; tap < Taps && !left(); ++tap) {
    // The prompt gets up to 5 frames to appear before each tap on Play. Running out is the
    // ordinary case and simply leads on to the tap.
    if (StepUntil([&] { return rate.IsShowing(); }, 5)) {
      Tap(rate.LaterButton().GetGameObject());
      // Play is tapped only after the prompt has closed and the win window shows again; otherwise
      // the tap could land on the prompt.
      StepUntil([&] { return !rate.IsShowing() && winWindow.IsShowing(); }, AnswerFrames);
    }
    Tap(*play);
    StepUntil(left, AnswerFrames);
  }
  if (!left()) {
    std::string open;
    // The paths of the open windows go into the message, since one lying over the button is a
    // likely reason for Play not answering.
    for (auto* window : app.Resolve<UI::Windows::WindowManager>().GetOpenedWindows())
      if (auto* c = dynamic_cast<Engine::Component*>(window)) open += " " + c->GetGameObject().Path();
    _print(fmt::format("auto-play: level {0}: the win window's Play did not go on (the game is in {1}; open:{2})",
                       level, Managers::GameManager::ToString(manager.GetCurrentState()), open));
  }
  return left();
}

// Unlike PlayThroughMap this leaves the game at the open win window and does not tap Play there.
bool AutoPlay::PlayOne(int level) {
  if (!ReachMenu()) return false;
  Tests::Utils::MapLevelStart start(_engine, App(), level);
  for (int frame = 0; frame < LoadingFrames && !start.Done(); ++frame) {
    start.BeforeFrame();
    // BeforeFrame may finish the start, and then no further frame is stepped, so PlayLevel takes
    // over at that very moment.
    if (!start.Done()) _engine.StepFrame();
  }
  // Done only says that the start is over, and the loop may also have run out of frames, so
  // Launched is what counts as success.
  if (start.GetStep() != Tests::Utils::MapLevelStart::Step::Launched) {
    _print(fmt::format("auto-play: level {0} could not be started: {1}", level, start.Failure()));
    return false;
  }
  return PlayLevel(level);
}

// Takes a level from loading to Gameplay. Call it only once the game has left the menu or the map:
// either state counts as the level having been refused, and it is tested before the first frame.
bool AutoPlay::StartPlay(int level) {
  DI::Container& app = App();
  auto& manager = app.Resolve<Managers::GameManager::GameManager>();
  auto& scenes = app.Resolve<Managers::SceneManager::SceneManager>();
  auto& windows = app.Resolve<UI::Windows::WindowManager>();
  const std::string scene = fmt::format("level_{0}", level);
  // A level that cannot be played is left for where the player came from, not entered.
  auto isLeft = [&] {
    const GameState state = manager.GetCurrentState();
    return state == GameState::Menu || state == GameState::Map;
  };
  // A refusal also ends the wait, which saves stepping all the LoadingFrames. StepUntil then
  // returns true for it, so isLeft has to be asked again to tell it from a loaded level.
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
  // Another input manager bound here is a mistake in the setup rather than a level that failed,
  // hence the exception.
  if (!pointer) throw std::logic_error("auto-play: the simulated pointer is not the bound input manager");
  HeadlessTapper tapper(_engine, _print);
  bool pressed = false;
  for (int frame = 0; frame < LoadingFrames && manager.GetCurrentState() == GameState::PreGameplay; ++frame) {
    // The windows come first: the tapper deals with them for as long as either shows. The press is
    // made in the first frame with neither open, and only once.
    if (loading.IsShowing() || briefing.IsShowing()) {
      tapper.BeforeFrame();
    } else if (!pressed) {
      pointer->Click(0.1f, NowherePoint);
      pressed = true;
    }
    _engine.StepFrame();
  }
  // The loop ends on any change of state, or on running out of frames, so only Gameplay proves
  // that the play began.
  if (manager.GetCurrentState() != GameState::Gameplay) {
    _print(fmt::format("auto-play: level {0}: the play did not start (the game is in {1})", level,
                       Managers::GameManager::ToString(manager.GetCurrentState())));
    return false;
  }
  return true;
}

// Plays one level that is already being entered and returns true with its win window open. The
// controller plays it, while this method steps the frames and sets the limit.
bool AutoPlay::PlayLevel(int level) {
  if (!StartPlay(level)) return false;
  DI::Container& app = *_contexts.ApplicationContainer();
  Engine::GameObject* root = _engine.GetWorld().FindByName("Level");
  // The level has a container of its own on the "Level" object. The controller and the TimeManager
  // lookup below need that one, not the application's.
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
  // If the engine reports no frame time, 1/60 s is assumed, which also keeps the next line from
  // dividing by zero. At that length a limit of 600 s would be 36000 frames.
  const double frameSeconds = _engine.Time().UnscaledDeltaTime() > 0 ? _engine.Time().UnscaledDeltaTime() : 1.0 / 60.0;
  const long long maxFrames = std::llround(MaxPlaySeconds / frameSeconds);
  // Wall-clock time is only printed. The limit is counted in frames, so a slow machine does not
  // lose a level that a fast one wins.
  const auto wallStart = std::chrono::steady_clock::now();
  long long frames = 0;
  // The frame is stepped before the controller's Tick, so the controller acts on the state that
  // frame has produced.
  while (!controller.IsSimulationFinished() && frames < maxFrames) {
    _engine.StepFrame();
    ++frames;
    controller.Tick();
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // The finished flag and the stars are read before the controller is disposed of, and the
  // disposal stands ahead of the branch so that it happens whether or not the level was won.
  const bool won = controller.IsSimulationFinished();
  const int stars = timer.GetStars();
  controller.Dispose();
  if (!won) {
    _print(fmt::format("auto-play: level {0} not won within {1:.0f} s of play ({2} frames, the game is in {3}, "
                       "{4:.2f} s wall-clock)",
                       level, MaxPlaySeconds, frames, Managers::GameManager::ToString(manager.GetCurrentState()), wall));
    return false;
  }
  // Play time is worked out from the frames: 5400 frames of 1/60 s print as 90.0 s.
  _print(fmt::format("auto-play: level {0} won in {1:.1f} s of play ({2} stars), {3} frames, {4:.3f} s wall-clock",
                     level, static_cast<double>(frames) * frameSeconds, stars, frames, wall));
  auto& winWindow = app.Resolve<UI::Windows::WindowManager>().GetWindow<UI::Windows::IWinWindow>();
  // The simulation can finish before the window is up, and TapWinWindowPlay relies on it being
  // open.
  if (!StepUntil([&] { return winWindow.IsShowing(); }, LoadingFrames)) {
    _print(fmt::format("auto-play: level {0}: the win window did not open", level));
    return false;
  }
  return true;
}

}  // namespace Game
