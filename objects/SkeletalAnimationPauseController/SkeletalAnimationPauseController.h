#pragma once
#include <vector>

#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Engine {
class GameObject;
}
namespace Skeleton {
class SkeletalView;
}

namespace Game::Entities::Interactable {

// Stops the object's skeletal animations while the game is paused and gives each back the time
// scale it ran at when the pause began. The pause signal follows every assignment of the flag, so
// only a change counts: a second "paused" keeps the scales saved by the first.
class SkeletalAnimationPauseController final : public DI::IInitializable, public DI::IDisposable {
 public:
  // `transform`: the object's root; every skeleton under it is stopped and restarted.
  SkeletalAnimationPauseController(DI::SignalBus* signalBus, Engine::GameObject& transform);

  // Binds the controller for the object whose root is `transform`, made at once.
  static void Bind(DI::Container& container, Engine::GameObject& transform);

  // Listens to the pause and collects the skeletons, inactive ones included, each remembered at 1.
  void Initialize() override;
  void Dispose() override;

  // The skeletons found at initialisation, in hierarchy order.
  std::vector<Skeleton::SkeletalView*> SkeletalAnimations() const;
  const std::vector<float>& SkeletalAnimationTimeScales() const { return _skeletalAnimationTimeScales; }

 private:
  void OnGamePauseChanged(bool paused);

  DI::SignalBus* _signalBus;
  Engine::Handle<Engine::GameObject> _transform;
  std::vector<Engine::Handle<Engine::Object>> _skeletalAnimations;
  std::vector<float> _skeletalAnimationTimeScales;
  bool _isCollected = false;
  bool _isPaused = false;
  DI::Subscription _gamePauseChanged;
};

}  // namespace Game::Entities::Interactable
