#pragma once
#include <memory>

#include "platform/core/Math.h"

namespace Game::FX {

// Where an effect plays. The player reads it again after every frame, so an effect can follow a
// moving mark.
class IPositionProvider {
 public:
  virtual ~IPositionProvider() = default;
  virtual Engine::Vec3 GetPosition() const = 0;
  // A provider that is a plain value hands the player a copy, so a temporary one may be passed to
  // Play; others answer none and are read where they stand, so they must outlive the effect (a
  // scene component that passes itself is watched, and its effect stops when it goes).
  virtual std::unique_ptr<IPositionProvider> Copy() const { return nullptr; }
};

// A fixed world position.
class VectorPositionProvider final : public IPositionProvider {
 public:
  explicit VectorPositionProvider(Engine::Vec3 position) : _position(position) {}
  Engine::Vec3 GetPosition() const override { return _position; }
  std::unique_ptr<IPositionProvider> Copy() const override {
    return std::make_unique<VectorPositionProvider>(_position);
  }

 private:
  Engine::Vec3 _position;
};

}  // namespace Game::FX
