/*
 * Runs the packaged game headless and plays its levels by touch. PackagedGame sets up a
 * preferences folder and a world, then goes to the menu and on into a level, so BootToMenu comes
 * before StartLevel, and a level scene must be loaded before Level is called. LevelTapper works on
 * that same world without owning it: StartPlay clears the windows, then PlayUntil calls Frame
 * until its condition holds or its frames run out. Frame either taps the next script object or
 * steps the world once. Both classes look the level's scope up through LevelScope at each call, so
 * neither keeps a reference to a level that has gone.
 */
#include "tests/app/LevelTapper.h"

#include "flow/Tests/Utils/FirstLaunchTapper.h"
#include "flow/Tests/Utils/MapLevelStart.h"

#include <stdlib.h>

#include <stdexcept>
#include <utility>

#include "frame/Cameras/CameraManager.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/TouchInputManager.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/Interfaces/EWorkerType.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/storage/FilePlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/rules/TestLevels.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace LevelPlay {

using Game::Managers::GameManager::GameState;

namespace {

// The object must carry a RectTransform. A rect at x 100 with width 40 gives x 120.
Engine::Vec2 CentreOf(const Engine::GameObject& object) {
  const Engine::Rect r = object.Get<UI::RectTransform>()->WorldRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// The two errors tell a missing scene object from a scene object that has no container.
DI::Container& LevelScope(FrameTest::FrameTestWorld& world) {
  auto* root = world.engine->GetWorld().FindByName("Level");
  if (!root) throw std::logic_error("no level scene is loaded");
  auto* container = world.contexts->ContainerFor(*root);
  if (!container) throw std::logic_error("the level scene has no scope");
  return *container;
}

}  // namespace

// --- the game ----------------------------------------------------------------------------------

PackagedGame::PackagedGame(const std::filesystem::path& dataFolder, const std::filesystem::path& prefsFolder,
                           const std::function<void(FrameTest::WorldOptions&)>& adjust) {
  // The game program's way to its preferences: the folder the variable names.
  if (const char* previous = ::getenv(Storage::FilePlayerPrefs::FolderVariable)) _previousPrefsFolder = previous;
  ::setenv(Storage::FilePlayerPrefs::FolderVariable, prefsFolder.c_str(), 1);
  FrameTest::WorldOptions options;
  options.DataFolder = dataFolder.string();
  options.ContentDelivery = true;
  options.WithDrawing = true;
  // Opened before the world, whose log comes with it; a failed save shows in what is read back.
  _prefs = std::make_unique<Storage::FilePlayerPrefs>(Storage::FilePlayerPrefs::ChooseFolder({}), Engine::NullLog());
  // The world gets a plain pointer while _prefs keeps the ownership, so the preferences have to
  // outlive the world.
  options.Prefs = _prefs.get();
  // Runs after the defaults above, so it can override any of them, and before the world is built
  // from them.
  if (adjust) adjust(options);
  _world = std::make_unique<FrameTest::FrameTestWorld>(options);
}

PackagedGame::~PackagedGame() {
  // The world saves into the preferences as its scopes go; then the preferences write their file.
  _world.reset();
  if (_prefs) _prefs->Save();
  _prefs.reset();
  // An unset variable and one set to an empty text are restored differently. Games whose lives
  // overlap must end in reverse order, or the wrong folder is put back.
  if (_previousPrefsFolder)
    ::setenv(Storage::FilePlayerPrefs::FolderVariable, _previousPrefsFolder->c_str(), 1);
  else
    ::unsetenv(Storage::FilePlayerPrefs::FolderVariable);
}

bool PackagedGame::BootToMenu(bool passFirstLaunch) {
  _world->engine->Scenes().LoadSceneAsync("boot", Engine::LoadSceneMode::Single);
  // The application container has to exist before the services used below can be resolved.
  if (!_world->RunUntil([this] { return _world->contexts->ApplicationContainer() != nullptr; }, 10)) return false;
  const bool atMenu = _world->RunUntil([this] {
    // The state alone is not enough: the scene change must be over and the menu scene loaded too.
    return _world->Manager().GetCurrentState() == GameState::Menu && _world->Scenes().IsReady() &&
           _world->engine->Scenes().IsLoaded("menu");
  });
  // The game's own input manager instead of the world's test pointer: the touches decide.
  using namespace Game::Managers::InputManager;
  // Bound before the first launch is passed, so touches made there already go through the game's
  // own input.
  _world->App().Rebind<IInputManager>().FromInstance(_world->Resolve<TouchInputManager>());
  if (!atMenu || !passFirstLaunch) return atMenu;
  // A fresh profile is named and given its difficulty first, as a player would; without drawing
  // nothing lays the interface out or routes touches to it, so the steps go straight in.
  return Game::Tests::Utils::PassFirstLaunch(*_world->engine, _world->Windows(),
                                             _world->Resolve<Game::Managers::SaveManager::ISaveManager>(), 60 * 60,
                                             {}, _world->renderer != nullptr);
}

bool PackagedGame::StartLevel(int level) {
  // Through the map, as the game program's --level does: N's stand launches it.
  return Game::Tests::Utils::StartLevelThroughMap(*_world->engine, _world->App(), level, 60 * 60,
                                                  [this] { _world->Step(); });
}

std::vector<int> PackagedGame::LevelsOnDevice() {
  return Game::Tests::Utils::MapLevelStart::LevelsOnDevice(
      _world->Resolve<Game::Managers::PackManager::PackManager>(),
      _world->Resolve<Game::Managers::GameManager::IGameSettingsProvider>().GetGameSettings());
}

DI::Container& PackagedGame::Level() { return LevelScope(*_world); }

// An empty result can also mean that the menu was not reached. The folder is declared before the
// game so that it still exists when the game's destructor saves the preferences.
std::vector<int> ShippedLevels(const std::filesystem::path& dataFolder) {
  TempFolder prefs;
  PackagedGame game(dataFolder, prefs.Path());
  if (!game.BootToMenu()) return {};
  std::vector<int> levels = game.LevelsOnDevice();
  // Both ends of the test range are removed; the order of the rest is kept.
  std::erase_if(levels, [](int level) { return level >= TestLevels::First && level <= TestLevels::Last; });
  return levels;
}

// --- the finger --------------------------------------------------------------------------------

LevelTapper::LevelTapper(FrameTest::FrameTestWorld& world, std::vector<std::string> script)
    : _world(world), _script(std::move(script)) {}

DI::Container& LevelTapper::Level() const { return LevelScope(_world); }

// Takes exactly two steps, so callers that count frames add 2 themselves. Both touches share id 0
// and one point, which makes them one finger that does not move.
void LevelTapper::Tap(Engine::Vec2 screenPoint) {
  _world.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, screenPoint, {}});
  _world.Step();
  _world.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, screenPoint, {}});
  _world.Step();
}

// Aims at the object's position, not at the middle of what it draws.
Engine::Vec2 LevelTapper::ScreenPointOf(const Engine::GameObject& object) const { return ScreenPointOf(object.Position()); }

Engine::Vec2 LevelTapper::ScreenPointOf(Engine::Vec3 worldPoint) const {
  auto& cameras = _world.Resolve<Game::Managers::CameraManager::CameraManager>();
  Render::Camera* camera = cameras.GetMainCamera().GetView();
  if (!camera) throw std::logic_error("no world camera");
  return camera->WorldToScreen(worldPoint, _world.engine->Screen());
}

// One frame budget covers all the stages, but it is checked only before each tap. With 600
// allowed, a window tap begun at frame 599 may end at 599 + 2 + 60 = 661.
bool LevelTapper::StartPlay(int maxFrames, std::optional<Engine::Vec2> firstPlayTap) {
  using Game::UI::Windows::BriefingWindow::BriefingWindow;
  using Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow;
  auto state = [this] { return _world.Manager().GetCurrentState(); };
  int frames = 0;
  // Tests before it steps, so a condition that already holds costs no frame.
  auto waitFor = [&](const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i, ++frames) _world.Step();
    return done();
  };
  if (!waitFor([&] { return state() == GameState::PreGameplay && _world.Scenes().IsReady(); }, maxFrames)) return false;
  auto& loading = _world.Windows().GetWindow<LoadingLevelWindow>();
  auto& briefing = _world.Windows().GetWindow<BriefingWindow>();
  // The loading window's continue, then the briefing's Play, then one more tap starts the play; each
  // tap again after a pause while its window stays.
  while (frames < maxFrames && loading.IsShowing()) {
    Tap(CentreOf(*loading.GetGameObject().Find("ContinueButton")));
    frames += 2;
    waitFor([&] { return !loading.IsShowing(); }, 60);
  }
  while (frames < maxFrames && briefing.IsShowing()) {
    Tap(CentreOf(*briefing.GetGameObject().Find("Panel/PlayButton")));
    frames += 2;
    waitFor([&] { return !briefing.IsShowing(); }, 60);
  }
  // If the budget ran out on a window, this loop is skipped too and the state check below gives
  // false.
  while (frames < maxFrames && state() == GameState::PreGameplay) {
    Tap(firstPlayTap.value_or(Engine::Vec2{2, 2}));
    frames += 2;
    waitFor([&] { return state() != GameState::PreGameplay; }, 20);
  }
  _playFrames = 0;
  // Leaving PreGameplay for some other state does not count as success.
  return state() == GameState::Gameplay;
}

bool LevelTapper::TakesOrder(Engine::GameObject& object) const {
  auto* facade = object.Get<Game::Entities::Interactable::StateController>();
  if (!facade || !facade->IsInteractable()) return false;
  // A name that comes twice in a script waits here until the object's first task is gone.
  if (Level().Resolve<Game::Managers::TaskManager::TaskManager>().GetTaskForTarget(*facade)) return false;
  // The player waits for what the order costs, as the object's red outline tells.
  if (!Level().Resolve<Game::Managers::ResourceManager::ResourceManager>().HasResources(facade->GetRequireResourceStack()))
    return false;
  return Level().Resolve<Game::Managers::WorkerManager::WorkerManager>().HasFreeWorkers(
      Game::Entities::Enums::EWorkerType::Worker, 1);
}

// The script is strictly in order: an object that is missing or cannot take an order yet holds
// back all later names while the world steps on.
void LevelTapper::Frame() {
  if (!IsScriptDone() && _world.Manager().GetCurrentState() == GameState::Gameplay) {
    const std::string& name = _script[_next];
    Engine::GameObject* object = _world.engine->GetWorld().FindByName(name);
    if (object && TakesOrder(*object)) {
      Tap(ScreenPointOf(*object));
      _playFrames += 2;
      // Advances even when no task came of the tap, so a refused name is recorded once and not
      // tapped again.
      ++_next;
      auto* facade = object->Get<Game::Entities::Interactable::StateController>();
      if (!Level().Resolve<Game::Managers::TaskManager::TaskManager>().GetTaskForTarget(*facade)) _refused.push_back(name);
      return;
    }
  }
  _world.Step();
  ++_playFrames;
}

// The condition is tested between Frame calls, not between a tap's two steps. From 0 with
// maxFrames 5, a scripted tap begun at frame 4 ends at 6.
bool LevelTapper::PlayUntil(const std::function<bool()>& done, int maxFrames) {
  const int end = _playFrames + maxFrames;
  while (_playFrames < end && !done()) Frame();
  return done();
}

// Alternating the bushes lets one be ordered while the other still has its task.
std::vector<std::string> Level0Script() { return {"Bush_1", "Bush_2", "Bush_1", "Bush_2"}; }

// The farm's place after the trees matters: its tap waits until the stock covers its cost, and the
// bushes wait behind it.
std::vector<std::string> Level1Script() {
  return {"Tree_1", "Tree_2", "Tree_1", "Tree_2", "Farm", "Bush_1", "Bush_3"};
}

// The second pair of tree taps waits for the first stall order to be placed, and the last trade
// waits for the farm's.
std::vector<std::string> Level2Script() {
  return {"Tree_1", "Tree_2", "Stall", "Tree_1", "Tree_2", "Farm", "Stall"};
}

}  // namespace LevelPlay
