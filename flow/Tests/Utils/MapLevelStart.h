#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace DI {
class Container;
}
namespace Engine {
class Engine;
}
namespace Game::Managers::GameManager {
struct GameSettings;
}
namespace Game::Managers::PackManager {
class PackManager;
}

namespace Game::Tests::Utils {

// A level started through the chapter map, as "--level N" and the headless runs start one: N and
// its chapter become the active profile's current level and chapter, the game enters Map (or shows
// that chapter's map again), and once the map is up N's stand is launched as a tap on the selected
// stand launches it, whatever the profile's progress. The stand's pack check still decides: a level
// no pack on the device holds brings up the pack's windows instead of loading.
class MapLevelStart {
 public:
  enum class Step { EnteringMap, Launched, NoProfile, NoStand, OutsideGame };

  // `app` is the application scope; both must outlive this.
  MapLevelStart(Engine::Engine& engine, DI::Container& app, int32_t level);
  // Call once before each frame until Done. A level outside the game (below 0, from the build's
  // MaxLevel on) is refused before anything is stored.
  void BeforeFrame();
  bool Done() const { return _step != Step::EnteringMap; }
  Step GetStep() const { return _step; }
  // What went wrong, for a reader; empty once launched.
  std::string Failure() const;

  // The chapter whose map holds the stand of `level`: 15 levels a chapter, the bonus levels one a
  // chapter, and the late levels on the last chapter's map.
  static int32_t ChapterOf(int32_t level, const Managers::GameManager::GameSettings& settings);
  // The levels of the game (0 up to the build's MaxLevel) whose scene a pack on the device holds.
  static std::vector<int32_t> LevelsOnDevice(const Managers::PackManager::PackManager& packs,
                                             const Managers::GameManager::GameSettings& settings);

 private:
  bool IsMapUp() const;
  void Launch();

  Engine::Engine& _engine;
  DI::Container& _app;
  int32_t _level;
  int32_t _chapter = 0;
  bool _entered = false;
  Step _step = Step::EnteringMap;
};

// Steps with `step` (one frame each) until the stand was launched or `maxFrames` have run; whether it
// was launched. The game is then on its way into LevelLoading, or shows why the level cannot load.
bool StartLevelThroughMap(Engine::Engine& engine, DI::Container& app, int32_t level, int maxFrames,
                          const std::function<void()>& step);

}  // namespace Game::Tests::Utils
