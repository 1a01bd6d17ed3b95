#pragma once
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
}

namespace Game::Managers::PathService {

// Where a walker is headed.
class IPathTarget {
 public:
  virtual ~IPathTarget() = default;
  virtual Engine::Vec3 GetPosition() const = 0;
};

// A scene object; the zero vector once the object is gone.
class PathTargetSceneObject final : public IPathTarget {
 public:
  explicit PathTargetSceneObject(Engine::GameObject& target) : _target(&target) {}
  Engine::Vec3 GetPosition() const override;

 private:
  Engine::Handle<Engine::GameObject> _target;
};

// A point on the map.
class PathTargetVector3 final : public IPathTarget {
 public:
  explicit PathTargetVector3(Engine::Vec3 target) : _target(target) {}
  Engine::Vec3 GetPosition() const override { return _target; }

 private:
  Engine::Vec3 _target;
};

}  // namespace Game::Managers::PathService
