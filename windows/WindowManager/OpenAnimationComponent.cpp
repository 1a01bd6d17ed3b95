/*
 * Rewinds a character's current animation on OpenWindowSignal, from Construct, which finds the
 * view and subscribes, until Dispose empties the subscription.
 */
#include "windows/WindowManager/OpenAnimationComponent.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/SignalBus.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Entry.h"
#include "platform/skeleton/SkeletalView.h"
#include "windows/WindowManager/Signals/OpenWindowSignal.h"

namespace Game::UI::Windows {

void OpenAnimationComponent::Construct(DI::SignalBus& signalBus) {
  _skeletonGraphic = GetGameObject().Get<Skeleton::SkeletalView>();
  // The handler captures a bare this pointer, so the subscription must not outlive the component.
  _openWindow = signalBus.Subscribe<Signals::OpenWindowSignal>([this] { OnOpenWindow(); });
}

OpenAnimationComponent& OpenAnimationComponent::ConstructIn(Engine::GameObject& window, DI::SignalBus& signalBus) {
  auto* animation = window.GetInChildren<OpenAnimationComponent>(true);
  if (!animation)
    throw Engine::SceneDataError("window template " + window.Name() + ": no OpenAnimationComponent among its children");
  animation->Construct(signalBus);
  return *animation;
}

void OpenAnimationComponent::Dispose() { _openWindow = {}; }

void OpenAnimationComponent::OnOpenWindow() {
  // Without a skeletal view on this object the signal is ignored.
  if (!_skeletonGraphic) return;
  // Sets the current entry back to time 0 instead of starting the animation anew; with no current
  // entry, nothing happens.
  if (auto entry = _skeletonGraphic->GetAnimationState().Current()) entry.SetTrackTime(0);
}

}  // namespace Game::UI::Windows
