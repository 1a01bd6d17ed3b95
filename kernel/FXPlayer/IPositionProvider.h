#pragma once
#include "platform/core/Math.h"

namespace Game::FX {

// Where an effect plays.
class IPositionProvider {
 public:
  virtual ~IPositionProvider() = default;
  virtual Engine::Vec3 GetPosition() const = 0;
};

// A fixed world position.
class VectorPositionProvider final : public IPositionProvider {
 public:
  explicit VectorPositionProvider(Engine::Vec3 position) : _position(position) {}
  Engine::Vec3 GetPosition() const override { return _position; }

 private:
  Engine::Vec3 _position;
};

}  // namespace Game::FX
