#include "windows/WindowManager/OpenAnimationComponent.h"

#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Entry.h"
#include "platform/skeleton/SkeletalView.h"
#include "windows/WindowManager/Signals/OpenWindowSignal.h"

namespace Game::UI::Windows {

void OpenAnimationComponent::Construct(DI::SignalBus& signalBus) {
  _skeletonGraphic = GetGameObject().Get<Skeleton::SkeletalView>();
  _openWindow = signalBus.Subscribe<Signals::OpenWindowSignal>([this] { OnOpenWindow(); });
}

void OpenAnimationComponent::Dispose() { _openWindow = {}; }

void OpenAnimationComponent::OnOpenWindow() {
  if (!_skeletonGraphic) return;
  if (auto entry = _skeletonGraphic->GetAnimationState().Current()) entry.SetTrackTime(0);
}

}  // namespace Game::UI::Windows
