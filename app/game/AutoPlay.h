#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Context {
class ContextSystem;
}
namespace Engine {
class Engine;
}

namespace Game {

// "--autoplay" on the game's command line: from the menu, the levels on the device play themselves,
// one after the other, as the menu's play button starts them. Each level is tapped through its
// loading and briefing windows, then the level auto-play taps its objects through the simulated
// pointer until the level is won; the next level starts from the won level's end.
class AutoPlay {
 public:
  // Play gives up on a level after this much game time.
  static constexpr double MaxPlaySeconds = 30 * 60;

  // The engine must run on the headless back end, and its input installer must have bound the
  // simulated pointer; `print` takes the run's lines.
  AutoPlay(Engine::Engine& engine, Context::ContextSystem& contexts, std::function<void(const std::string&)> print);

  // Plays `levels` in order, starting in the menu; a line for each. Stops at the first level that
  // was not won; returns how many were.
  int Play(const std::vector<int>& levels);

 private:
  bool PlayLevel(int level);
  bool StartLevel(int level);
  bool StartPlay(int level);
  // Steps frames until `done` or `maxFrames` have run; whether `done` holds.
  bool StepUntil(const std::function<bool()>& done, int maxFrames);

  Engine::Engine& _engine;
  Context::ContextSystem& _contexts;
  std::function<void(const std::string&)> _print;
};

}  // namespace Game
