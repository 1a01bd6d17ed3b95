#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Game::Managers::GameManager {

// What keeps the level being loaded from being played. The level scene's own systems say here what
// they refuse while the scene comes in (its waypoint graph, its worker house); the level loading
// state reads it once the scene is in, and leaves a refused level before it is entered. One shared
// instance in the application scope; a scene without one (a demo scene run alone) only logs.
class LevelRefusals {
 public:
  // `what` names the part of the level and what is wrong with it.
  void Refuse(std::string what) { _reasons.push_back(std::move(what)); }
  bool IsRefused() const { return !_reasons.empty(); }
  const std::vector<std::string>& Reasons() const { return _reasons; }
  // A new level is coming in.
  void Clear() { _reasons.clear(); }

 private:
  std::vector<std::string> _reasons;
};

}  // namespace Game::Managers::GameManager
