#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Context {
class ContextSystem;
}
namespace DI {
class Container;
}
namespace Engine {
class Engine;
class GameObject;
}  // namespace Engine

namespace Game {

// "--autoplay" on the game's command line: from the menu the levels play themselves, reached as a
// player reaches them. The menu's chapter button opens the chapter (its first press on a device plays
// the first comics, which the run skips); each level is tapped through its loading and briefing
// windows, then the level auto-play taps its objects through the simulated pointer until the level
// is won; the win window's Play goes on to the next level, or to the map, where the run taps the
// selected stand, or the forward arrow at the end of a chapter. The run ends where the map can take
// it no further: a level whose pack cannot be fetched now (offline) or that no pack holds yet.
class AutoPlay {
 public:
  // Play gives up on a level after this much game time.
  static constexpr double MaxPlaySeconds = 30 * 60;

  struct Outcome {
    std::vector<int> Played;  // the levels started, in order
    int Won = 0;
    // The run came to a level it cannot play here, at its stand (the line saying why was printed);
    // false when something did not go as a player would see it.
    bool EndedAtStand = false;
  };

  // The engine must run on the headless back end, and its input installer must have bound the
  // simulated pointer; `print` takes the run's lines.
  AutoPlay(Engine::Engine& engine, Context::ContextSystem& contexts, std::function<void(const std::string&)> print);

  // From the menu through the chapter button and the map, level after level, as far as the map goes.
  Outcome PlayThroughMap();
  // `level` alone, started from its stand as "--level N" starts it; whether it was won.
  bool PlayOne(int level);

 private:
  bool ReachMenu();
  // Plays the level that LevelLoading is loading, up to the win window; false when not won.
  bool PlayLevel(int level);
  bool StartPlay(int level);
  // The win window's Play; whether the game left the level for what comes next.
  bool TapWinWindowPlay(int level);
  // What the map does now: taps the selected stand, or the forward arrow when the stand of the
  // stored level is on a later chapter's map. False when the run ends here.
  bool GoOnFromMap(Outcome& outcome);
  // A press and its release on `object` through the headless back end, at its middle on the screen.
  void Tap(const Engine::GameObject& object);
  // Steps frames until `done` or `maxFrames` have run; whether `done` holds.
  bool StepUntil(const std::function<bool()>& done, int maxFrames);
  DI::Container& App();

  Engine::Engine& _engine;
  Context::ContextSystem& _contexts;
  std::function<void(const std::string&)> _print;
};

}  // namespace Game
