#pragma once
#include <memory>

#include "kernel/FXPlayer/IPositionProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Game::FX {

// The current world position of a scene object; once the object is gone, the last one read.
class TransformPositionProvider final : public IPositionProvider {
 public:
  explicit TransformPositionProvider(Engine::GameObject& transform)
      : _transform(&transform), _lastPosition(transform.Position()) {}

  Engine::Vec3 GetPosition() const override {
    if (Engine::GameObject* transform = _transform.Get()) _lastPosition = transform->Position();
    return _lastPosition;
  }
  std::unique_ptr<IPositionProvider> Copy() const override {
    return std::make_unique<TransformPositionProvider>(*this);
  }

 private:
  Engine::Handle<Engine::GameObject> _transform;
  mutable Engine::Vec3 _lastPosition;
};

}  // namespace Game::FX
