#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace Render {
class SpriteRenderer;
}
namespace Game::Entities::Interactable {
class StorageStateController;
}

namespace Game::Entities::Interactable::Components {

// The row of stones on a store: one shown per load left.
class StorageCounter final : public Engine::Component, public Context::IInjectable {
 public:
  // What the counter's installer finds for it under its object.
  struct Parts {
    StorageStateController* Store = nullptr;
    std::vector<Render::SpriteRenderer*> Stones;
  };

  void Construct(DI::Resolver& resolver) override;
  void UpdateCount();
  void OnInteractionFinished() { UpdateCount(); }
  bool IsBuilt() const { return _parentStateController != nullptr; }

 private:
  StorageStateController* _parentStateController = nullptr;
  std::vector<Render::SpriteRenderer*> _stones;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::Entities::Interactable::Components
