#pragma once
#include <cstdint>

#include "frame/Audio/PlayableAudioRef.h"
#include "kernel/Interactable/ICooldownState.h"
#include "states/BaseState/BaseState.h"

namespace Engine {
class ITime;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
}

namespace Game::Entities::Interactable::States {

// A countdown of FloatParam0 seconds with a bar, running by itself from its entry: below a fifth
// left it wobbles (IsJolting) and plays its pre-complete loop, and below zero it is completed. While
// its object has an order the count stands still. Boosters and frost leave it alone.
class CooldownState : public BaseState, public ICooldownState {
 public:
  enum class EState : int32_t { Start = 0, Waiting = 1, Process = 2, PreComplete = 3, Completed = 4 };

  // Counts on the frame time of `time`.
  explicit CooldownState(const Engine::ITime& time) : _time(time) {}

  // Authored: wobble during the pre-complete phase.
  bool IsJolting = false;

  // Refuses a countdown (FloatParam0) that is not above 0: the error names the object, which is
  // not built, and the level goes on.
  void Construct(DI::Resolver& resolver) override;
  using BaseState::Construct;
  void Enter() override;
  void Tick() override;
  void Exit() override;
  void OnInteractionStarted() override;
  void OnInteractionFinished(int multiplier) override;
  // Only the bar goes; the base strike does not apply.
  void ApplyHammerBonus(float multiplier) override;

  // ICooldownState
  bool IsCompleted() const override { return _state == EState::Completed; }
  bool IsProcess() const override { return _state == EState::Process; }

  EState GetState() const { return _state; }
  float SecondsLeft() const { return _lastTime; }
  bool IsHoldingPreCompleteSound() const { return static_cast<bool>(_precompleteAudio); }

  // "IsJolting".
  static const Engine::FieldTable<CooldownState>& Fields();

 private:
  float FullSeconds() const;
  bool IsOwnTask(const Managers::TaskManager::Task* task) const;
  void FireStop();
  void StopSound() { StopLoopedClip(_precompleteAudio); }

  const Engine::ITime& _time;
  float _lastTime = -1;
  Managers::AudioManager::PlayableAudioRef _precompleteAudio;
  EState _state = EState::Start;
  Managers::TaskManager::ITaskTarget* _owner = nullptr;
  DI::Subscription _gameStateChanged;
  DI::Subscription _taskCreated;
  DI::Subscription _taskRemoved;
  DI::Subscription _refusal;
};

}  // namespace Game::Entities::Interactable::States
