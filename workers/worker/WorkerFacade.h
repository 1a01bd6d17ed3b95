#pragma once
#include <memory>

#include "frame/Audio/PlayableAudioRef.h"
#include "kernel/Interactable/IBounds.h"
#include "kernel/Interactable/IconStack.h"
#include "kernel/Settings/WorkerAudioSettings.h"
#include "kernel/UIHint/IHintProvider.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/di/IDisposable.h"
#include "workers/worker/IWorkerComponents.h"
#include "workers/worker/IWorkerHome.h"

namespace Audio {
class AudioClip;
}
namespace Engine {
class FieldReader;
}
namespace Game::Managers::AudioManager {
class AudioManager;
}
namespace Game::Entities::Worker::Handlers {
class WorkerPlayingHandler;
}

namespace Game::Entities::Workers {

class IAIViewController;

// The one object through which the game deals with a worker: the task manager, the registry and the
// buildings see it as IWorker, the AI steps as IAIFacade, the hint bubble and the tutorial as a hint
// provider and a box on the screen. It sits on the worker template's root; its worker's own scope
// (WorkerInstaller) fills it. Disposing it destroys the worker's object.
class WorkerFacade : public Engine::Component,
                     public IWorkerFacade,
                     public IAIFacade,
                     public IWorkerComponents,
                     public IWorkerHome,
                     public UI::IHintProvider,
                     public Interactable::Interfaces::IBounds,
                     public DI::IDisposable,
                     public Context::IInjectable {
 public:
  using EWorkerType = Enums::EWorkerType;
  using EWorkerState = Enums::EWorkerState;
  using TaskPtr = std::shared_ptr<Managers::TaskManager::Task>;

  // Makes a worker of a type from its template; the level's worker registry holds one.
  class Factory {
   public:
    virtual ~Factory() = default;
    // The new worker's facade; null when no template of the type can be made into a worker.
    virtual WorkerFacade* Create(EWorkerType workerType) = 0;
  };

  // Authored on the template.
  Interactable::Components::IconStack WorkerIconStack;
  EWorkerType WorkerType = EWorkerType::Worker;

  // "WorkerType" and "WorkerIconStack" ({"Enable", "Disable"}).
  static void Load(WorkerFacade& facade, const Engine::FieldReader& fields);

  // Takes the worker's parts from its scope. Composing a worker without one of the required ones
  // fails (the installer checks that before the facade is injected); the collider and the playing
  // handler are optional.
  void Construct(DI::Resolver& resolver) override;
  // Whether its scope gave it every part it needs.
  bool IsComposed() const { return _composed; }

  // IWorker
  EWorkerType GetWorkerType() const override { return WorkerType; }
  EWorkerState GetWorkerState() const override;
  void SetWorkerType(EWorkerType workerType) override { WorkerType = workerType; }
  void RunTask(TaskPtr task) override;
  void StartExitSequence(Engine::GameObject* exitTarget) override;
  void GoToSpawnPoint(Engine::Vec3 point) override;
  // Drops the task and the queue, then walks home after a second.
  void CancelTask() override;
  TaskPtr GetCurrentTask() const override;
  float GetLastTimeCurrentTask() const override;
  float GetSpeed() const override;
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  Interactable::Components::IconStack GetIconStack() const override { return WorkerIconStack; }
  // The playing handler's flag; false for a worker without one.
  bool IsWorkerBlocked() const override;
  bool IsWorkerInBuilding() const override { return GetWorkerState() == EWorkerState::InBuilding; }
  // The building becomes its home and the worker waits to be let out; MainHeroZarozido becomes
  // MainHero (the model keeps the type it was made as).
  void BuildingRegister(Managers::BuildingManager::Interfaces::IWorkerProviderBuilding& building) override;
  // Goes in: hidden and not clickable.
  void WorkerEnter() override;
  // Tells its building first, then comes out free, shown and clickable.
  void WorkerExit() override;
  void Scary() override;
  float GetInteractMultiplier() const override;

  // IWorkerFacade
  void SetMovementTotemMultiplier(float multiplier) override;
  void SetWorkTotemMultiplier(float multiplier) override;
  // Walking first, then work (which tells a running interaction).
  void SetSpeedMultiplier(float multiplier) override;

  // IAIFacade
  IAIMovementController& GetMovementController() override;
  IAIViewController& GetViewController() override { return *_viewController; }
  IAIAnimationController& GetAnimationController() override { return *_animationController; }

  // IWorkerComponents
  IWorkerFacade& GetWorkerFacade() override { return *this; }
  IWorkerController& GetWorkerController() override { return *_workerController; }
  WorkerMovementController& GetWorkerMovementController() override { return *_movementController; }
  IWorkerView& GetWorkerView() override { return *_workerView; }
  WorkerModel& GetWorkerModel() override { return *_workerModel; }
  Physics2D::Collider2D* GetCollider() override { return _collider2D; }
  // Whether the worker may be pressed at all (true at first). One that may not keeps its collider
  // off when it comes out of its building or walks to a spawn point.
  void SetColliderAllowed(bool allowed) override { _isColliderAllowed = allowed; }
  void SetColliderEnabled(bool enabled) override;
  // The looping "Moving" clip; a sound already playing is stopped first.
  void PlayMoveAudio() override;
  void StopMoveAudio() override;

  // IHintProvider: a worker always shows the no-path hint, above its head.
  bool IsShowingHint() const override { return true; }
  void OnHintShown(UI::IUIHint& hint) override;
  Engine::Vec3 GetHintPosition(UI::EHintPositionType type) const override;

  // IBounds: the collider's box, or a unit box at the worker without one.
  Interactable::Interfaces::Bounds GetBounds() const override;

  void Dispose() override;

  float GetEpsilon() const;
  // Its home building; null until a building registers it.
  Managers::BuildingManager::Interfaces::IWorkerProviderBuilding* WorkerProviderBuilding() const {
    return _workerProviderBuilding;
  }
  Managers::BuildingManager::Interfaces::IWorkerProviderBuilding* GetWorkerProviderBuilding() const override {
    return _workerProviderBuilding;
  }

 private:
  Managers::AudioManager::AudioManager* _audioManager = nullptr;
  Settings::WorkerAudioSettings _audioSettings;
  Physics2D::Collider2D* _collider2D = nullptr;
  const Worker::Handlers::WorkerPlayingHandler* _workerPlayingHandler = nullptr;
  Managers::AudioManager::PlayableAudioRef _currentPlayableAudio;
  std::shared_ptr<const ::Audio::AudioClip> _movingClip;
  WorkerModel* _workerModel = nullptr;
  IWorkerView* _workerView = nullptr;
  IAIViewController* _viewController = nullptr;
  IWorkerController* _workerController = nullptr;
  WorkerMovementController* _movementController = nullptr;
  IAIAnimationController* _animationController = nullptr;
  Managers::BuildingManager::Interfaces::IWorkerProviderBuilding* _workerProviderBuilding = nullptr;
  bool _composed = false;
  bool _isColliderAllowed = true;
  Engine::LifetimeGuard _lifetime;
};

}  // namespace Game::Entities::Workers
