#pragma once
#include "platform/core/Component.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
}
namespace Skeleton {
class SkeletalView;
}

namespace Game::UI::Windows {

// On a window's animated character: each time the window opens, the character's current animation
// starts again from its beginning.
class OpenAnimationComponent final : public Engine::Component, public DI::IDisposable {
 public:
  // Takes the skeletal view of its own object and listens for OpenWindowSignal on `signalBus`.
  void Construct(DI::SignalBus& signalBus);
  // The one among a window's children (inactive ones included), constructed over `signalBus`; a
  // template without one fails naming the window.
  static OpenAnimationComponent& ConstructIn(Engine::GameObject& window, DI::SignalBus& signalBus);
  void Dispose() override;

 private:
  void OnOpenWindow();

  Skeleton::SkeletalView* _skeletonGraphic = nullptr;
  DI::Subscription _openWindow;
};

}  // namespace Game::UI::Windows
