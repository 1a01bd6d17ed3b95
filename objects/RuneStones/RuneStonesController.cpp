/*
 * Runs a puzzle whose stones must be pressed in the order of the Buttons list. Click compares each
 * press with the next expected stone: a right one raises the count, a wrong one resets it and
 * returns every stone. The last right press calls Open, which frees the path and disables the
 * collider. The count then stays full, so later clicks do nothing.
 */
#include "objects/RuneStones/RuneStonesController.h"

#include "kernel/Interactable/IAudioSettingsProvider.h"
#include "objects/Buttons/ButtonController.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/skeleton/SkeletalView.h"

namespace Game::Entities::Interactable {

void RuneStonesController::Construct(DI::Resolver& resolver) {
  SteeringStateController::Construct(resolver);
  _clips.Construct(resolver);
  // Loads the clip of every state that has audio settings, since Click plays that of whichever
  // state is current.
  for (IState* state : States)
    if (auto* sounds = dynamic_cast<Interfaces::IAudioSettingsProvider*>(state)) _clips.Load(sounds->GetAudioSettings().Special1);
  Construct(resolver.TryResolve<Interfaces::IPathController>());
}

void RuneStonesController::Construct(Interfaces::IPathController* pathController) {
  _pathController = pathController;
  SkeletonAnimation = GetGameObject().GetInChildren<Skeleton::SkeletalView>(true);
  _collider2D = GetGameObject().GetInChildren<Physics2D::Collider2D>(true);
  if (SkeletonAnimation) SkeletonAnimation->Initialize();
}

void RuneStonesController::PlayAnimation(const std::string& animationName) {
  if (SkeletonAnimation) SkeletonAnimation->SetAnimationName(animationName);
}

void RuneStonesController::Click(Interfaces::IButton& button) {
  const int count = static_cast<int>(Buttons.size());
  // Covers an empty list too: 0 equals 0, and the index below would be out of range.
  if (_countPressedButton == count) return;
  if (&button == static_cast<Interfaces::IButton*>(Buttons[static_cast<size_t>(_countPressedButton)])) {
    // Read before the count goes up, so the first right press plays "1", the second "3" and the
    // third "5".
    PlayAnimation(_countPressedButton == 0 ? "1" : _countPressedButton == 1 ? "3" : "5");
    ++_countPressedButton;
    button.Complete();
    if (_countPressedButton == count) Open();
    return;
  }
  // Must run before the count is reset: a miss after one right press plays "2", after two "4". A
  // miss on the first stone plays no animation but still sounds and returns the stones.
  if (_countPressedButton == 2)
    PlayAnimation("4");
  else if (_countPressedButton == 1)
    PlayAnimation("2");
  _countPressedButton = 0;
  if (auto* sounds = CurrentAs<Interfaces::IAudioSettingsProvider>()) _clips.Play(sounds->GetAudioSettings().Special1);
  for (ButtonController* stone : Buttons) stone->Return();
}

void RuneStonesController::Open() {
  if (_pathController) _pathController->DetachFromPath();
  LowerLayer(2);
  if (_collider2D) _collider2D->SetEnabled(false);
  if (_signalBus) _signalBus->Fire(Signals::StateChangedSignal{});
}

Interfaces::Bounds RuneStonesController::GetBounds() const {
  return {GetGameObject().Position() + Engine::Vec3{0, 0.2f, 0}, Engine::Vec3{1.2f, 1.2f, 1.2f}};
}

bool RuneStonesController::IsLastState() const {
  // With three states the last index is 2; with none the answer is false.
  return !States.empty() && _currentState == static_cast<int>(States.size()) - 1;
}

}  // namespace Game::Entities::Interactable
