#pragma once
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/tween/Sequence.h"

namespace Tween {
class TweenSystem;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
}

namespace Game::UI {

// The red flash over the whole HUD when an order lacks resources. Nothing asks for it yet.
class UIErrorSignal final : public Engine::Component,
                            public Context::IInjectable,
                            public DI::IInitializable,
                            public DI::IDisposable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Initialize() override {}
  void Dispose() override {}
  // Both arguments are ignored; a flash already running is not restarted.
  void OnNotEnoughResources(const Managers::TaskManager::ITaskTarget* target,
                            const std::vector<Entities::ResourceStack>& cost);
  bool IsFlashing() const { return _flash.IsActive(); }

 private:
  Tween::TweenSystem* _tweens = nullptr;
  Tween::Sequence _flash;
};

}  // namespace Game::UI
