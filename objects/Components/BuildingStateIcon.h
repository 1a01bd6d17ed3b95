#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenHandle.h"

namespace Render {
class SpriteRenderer;
}
namespace Tween {
class TweenSystem;
}
namespace Game::Managers::ResourceManager {
class ResourceManager;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
class Task;
}  // namespace Game::Managers::TaskManager
namespace Game::Managers::PathService {
class WayPoint;
}
namespace Game::Entities::Interactable {
class IStateController;
}

namespace Game::Entities::Interactable::Components {

// The icon over a building that tells what the next order would do: build on an empty spot,
// upgrade on a building that can still grow, each in a possible and an impossible look by whether
// the stock covers the cost. Hidden while the building is worked on, frozen, or at its last state;
// its pictures pop and bob to draw the eye.
class BuildingStateIcon final : public Engine::Component, public Context::IInjectable {
 public:
  enum class EState : int32_t { Spot = 0, Medium = 1, Last = 2 };

  // The four pictures, each bound by its name.
  static constexpr const char* PossibleUpdateId = "PossibleUpdate";
  static constexpr const char* UnpossibleUpdateId = "UnpossibleUpdate";
  static constexpr const char* PossibleBuildId = "PossibleBuild";
  static constexpr const char* UnpossibleBuildId = "UnpossibleBuild";

  void Construct(DI::Resolver& resolver) override;
  void OnDestroyed() override;

  EState State() const { return _state; }
  bool IsBuilt() const { return _stateController != nullptr; }
  // Whether the renderer's opening pop or bobbing loop runs.
  bool IsPopping(const Render::SpriteRenderer& renderer) const;
  bool IsBobbing(const Render::SpriteRenderer& renderer) const;

  void UpdateAvailability();

 private:
  void RecomputeState();
  void OnTaskCreated(const Managers::TaskManager::Task* task);
  void OnTaskRemoved(const Managers::TaskManager::Task* task);
  void OnFrozen(const Managers::PathService::WayPoint* point, bool frozen);
  void CheckToolBox();
  void OnHammerStarted();
  void OnHammerStopped();
  void OnHammerUpdated();
  void ShowUpdate(bool possible);
  void ShowBuild(bool possible, bool withEffect);
  void HideUpdate();
  void HideBuild();
  void HideAll();
  void Flash(Render::SpriteRenderer& renderer);
  void StartJump(Render::SpriteRenderer& renderer, float delay, float step);
  void StartLoop(Render::SpriteRenderer& renderer, float delay, float step);
  void StopLoop(Render::SpriteRenderer& renderer);

  IStateController* _stateController = nullptr;
  Managers::TaskManager::ITaskTarget* _iTaskTarget = nullptr;
  Managers::ResourceManager::ResourceManager* _resourceManager = nullptr;
  Tween::TweenSystem* _tweens = nullptr;
  Engine::SeededRandom _random;
  Render::SpriteRenderer* _possibleUpdate = nullptr;
  Render::SpriteRenderer* _unpossibleUpdate = nullptr;
  Render::SpriteRenderer* _possibleBuild = nullptr;
  Render::SpriteRenderer* _unpossibleBuild = nullptr;
  EState _state = EState::Spot;
  bool _isAvailable = false;
  bool _isPathAvailable = false;
  bool _isTask = false;
  bool _isUnfrozen = true;
  bool _isHammerStarted = false;
  bool _isHammerApplying = false;
  std::unordered_map<Render::SpriteRenderer*, Tween::Sequence> _currentJumpingSequences;
  std::unordered_map<Render::SpriteRenderer*, Tween::Sequence> _currentStartJumpingSequences;
  std::unordered_map<Render::SpriteRenderer*, Tween::TweenHandle> _flashes;
  std::vector<DI::Subscription> _subscriptions;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Game::Entities::Interactable::Components
