#pragma once
#include <vector>

#include "platform/core/Routine.h"
#include "states/BaseState/BaseState.h"

namespace Engine {
class IRandom;
class SeededRandom;
}  // namespace Engine

namespace Game::Entities::Interactable::States {

// Hides parts of the map before play (its zones and the objects in them, 50 units down and out of
// the way) and, once entered, raises them back into view: the zones rise over ZoneShowTime seconds,
// then their objects come up one by one, then the paths and goals behind them count again, and the
// cloud workers appear last. Workers in a zone are only switched off and on, never moved.
class MapTriggerState : public BaseState {
 public:
  MapTriggerState();
  ~MapTriggerState() override;

  // Authored: the map entities that cover the hidden parts, the objects inside them, and the
  // seconds of the rise.
  std::vector<Engine::Handle<Engine::GameObject>> HiddenZones;
  std::vector<Engine::Handle<Engine::GameObject>> ObjectsInHiddenZone;
  float ZoneShowTime = 2;

  // Refuses a zone or object that is missing: the error names the object, which is not built.
  void Construct(DI::Resolver& resolver) override;
  using BaseState::Construct;
  void Init() override;
  void Enter() override;

  // The zones and their objects go down and out of the way (at PreGameplay).
  void HideZones();
  bool IsRaised() const { return _isRaised; }

 private:
  Engine::Routine ShowZones();

  Engine::IRandom* _random = nullptr;
  std::unique_ptr<Engine::SeededRandom> _ownRandom;
  bool _isRaised = false;
  DI::Subscription _refusal;
};

}  // namespace Game::Entities::Interactable::States
