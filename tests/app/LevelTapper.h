#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace DI {
class Container;
}
namespace Engine {
class GameObject;
}
namespace FrameTest {
class FrameTestWorld;
struct WorldOptions;
}
namespace Storage {
class FilePlayerPrefs;
}

namespace LevelPlay {

// The packaged game on a fresh profile kept in a folder of its own (HEARTHVALE_PREFS_DIR points
// there while it runs), booted headless to the menu with the interface laid out and the game's own
// touch input bound, as the game program runs it.
class PackagedGame {
 public:
  // `dataFolder`: the packaged data as the content builder writes it; `prefsFolder` must be empty
  // or hold a profile of an earlier run, and outlive this object.
  // `adjust` may change the world's options before it is made (another drawing back end).
  PackagedGame(const std::filesystem::path& dataFolder, const std::filesystem::path& prefsFolder,
               const std::function<void(FrameTest::WorldOptions&)>& adjust = {});
  ~PackagedGame();
  PackagedGame(const PackagedGame&) = delete;
  PackagedGame& operator=(const PackagedGame&) = delete;

  // Up to the menu, past the first launch's profile windows unless `passFirstLaunch` is false;
  // false when it was not reached.
  bool BootToMenu(bool passFirstLaunch = true);
  // What `--level N` does once the menu is up: N and its chapter are stored, the map comes up and
  // N's stand launches the level; false when the stand was not reached.
  bool StartLevel(int level);
  // The levels whose scene a pack on the device holds, in order.
  std::vector<int> LevelsOnDevice();

  FrameTest::FrameTestWorld& World() { return *_world; }
  // The loaded level scene's scope; throws without one.
  DI::Container& Level();

 private:
  std::optional<std::string> _previousPrefsFolder;
  std::unique_ptr<Storage::FilePlayerPrefs> _prefs;
  std::unique_ptr<FrameTest::FrameTestWorld> _world;
};

// The levels the game ships among those of `dataFolder` (the levels on the device without the test
// worlds' bare levels), read from the packaged data by a game booted to its menu.
std::vector<int> ShippedLevels(const std::filesystem::path& dataFolder);

// A player's finger on a level: touches through the headless back end and the game's input path,
// one tap being a press in one frame and its release in the next. It taps through the loading and
// briefing windows and starts the play with one more tap; then it taps the objects of its script in
// order, each at its screen point through the world camera, once the object takes an order (it is
// interactable and has no task), the stock holds what the order costs and a worker is free to take it.
class LevelTapper {
 public:
  LevelTapper(FrameTest::FrameTestWorld& world, std::vector<std::string> script);

  // From the level's PreGameplay with its windows up to Gameplay, the last tap at `firstPlayTap`
  // (by default the screen's lower-left corner); false when that takes more than `maxFrames`.
  bool StartPlay(int maxFrames = 600, std::optional<Engine::Vec2> firstPlayTap = std::nullopt);
  // One frame of play, or the two of the next scripted tap when its object takes an order now.
  void Frame();
  // Frames until `done` holds; false when it still does not after `maxFrames`.
  bool PlayUntil(const std::function<bool()>& done, int maxFrames);

  bool IsScriptDone() const { return _next >= _script.size(); }
  size_t TapsMade() const { return _next; }
  // The scripted taps after which the object had no task: each "<name>".
  const std::vector<std::string>& Refused() const { return _refused; }
  // Play frames stepped since StartPlay ended, taps included.
  int PlayFrames() const { return _playFrames; }

  // Where `object` shows on the screen, in pixels, through the world camera.
  Engine::Vec2 ScreenPointOf(const Engine::GameObject& object) const;
  // Where a point of the level shows on the screen, in pixels, through the world camera.
  Engine::Vec2 ScreenPointOf(Engine::Vec3 worldPoint) const;
  void Tap(Engine::Vec2 screenPoint);

 private:
  DI::Container& Level() const;
  bool TakesOrder(Engine::GameObject& object) const;

  FrameTest::FrameTestWorld& _world;
  std::vector<std::string> _script;
  size_t _next = 0;
  std::vector<std::string> _refused;
  int _playFrames = 0;
};

// Level 0's play: the two bushes nearest the house, each picked twice: four loads of two food on
// top of the two the level starts with, for the goal of ten.
std::vector<std::string> Level0Script();
// Level 1's: the two trees' wood for the farm's site, the farm, then two bushes for the food goal.
std::vector<std::string> Level1Script();
// Level 2's: wood from the trees and two trades of food for wood at the stall, and the farm.
std::vector<std::string> Level2Script();

}  // namespace LevelPlay
