#pragma once
#include <vector>

#include "kernel/Producers/IEnvironmentEffect.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "workers/AlignManager/MapEntity.h"

namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager

namespace Game::Entities::Environment {

// A withered plant that comes back to life when the wave from a reached goal gets to it: its first
// three child stages are the withered plant, the reviving animation and the plant in bloom. The wave
// travels WaveSpeed units a second; the reviving stage's particles are left in the scene to finish.
class RevivingPlant : public MapEntity, public Interactable::Interfaces::IEnvironmentEffect {
 public:
  static constexpr float WaveSpeed = 2.8f;
  static constexpr int StageCount = 3;

  RevivingPlant();
  ~RevivingPlant() override;

  void Construct(DI::Resolver& resolver) override;
  // Keeps every active object below it that carries no particles, switched off, and shows stage 0.
  void Construct(Managers::GameManager::GamePauseManager* pause, const Managers::GameManager::IGameManager* game);
  void EffectStart(Engine::Vec3 position) override;

  // How many stages the plant below `plant` would keep (its active objects without particles).
  static int CountStages(const Engine::GameObject& plant);

  // The stages kept, in depth-first order; a gone one reads as null.
  std::vector<Engine::GameObject*> States() const;
  // The stage shown: 0 before the wave, 1 while reviving, 2 once revived; -1 when none shows.
  int ShownStage() const;

 private:
  Engine::Routine Revive(Engine::Vec3 position);
  void OnRevived();

  Managers::GameManager::GamePauseManager* _pause = nullptr;
  const Managers::GameManager::IGameManager* _game = nullptr;
  std::vector<Engine::Handle<Engine::GameObject>> _states;
  bool _isConstructed = false;
  Engine::RoutineHandle _reviving;
};

}  // namespace Game::Entities::Environment
