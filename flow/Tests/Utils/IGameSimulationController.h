#pragma once

namespace DI {
class Container;
}

namespace Game::Tests::Utils {

// A level that plays itself: given the level's scope once the level is up, ticked every frame by
// whoever drives it until the level is won.
class IGameSimulationController {
 public:
  virtual ~IGameSimulationController() = default;
  // Takes the level's own services from the level scene's scope.
  virtual void InjectSceneContext(DI::Container& container) = 0;
  // True once the level is won.
  virtual bool IsSimulationFinished() const = 0;
  // One step of play.
  virtual void Tick() = 0;
};

}  // namespace Game::Tests::Utils
