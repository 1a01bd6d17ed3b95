#pragma once
#include "frame/Input/InputManager.h"

namespace Game::Managers::InputManager {

// A mouse variant with hover: one pointer (the primary button), an active object under it and a
// held worker. It runs only in Gameplay and Puzzle. No installer binds it; the touch manager serves
// the mouse on the desktop.
class MouseInputManager final : public InputManager {
 public:
  using InputManager::InputManager;

  void Tick() override;

  Engine::Vec3 GetPointerPosition() const override;
  // Only in the frame in which the button went down, and not while blocked.
  bool IsPointerDown() const override;
  bool IsPointerOverUI() const override;

  Engine::GameObject* ActiveObject() const { return _activeObject.Get(); }
  bool IsWorkerHeld() const { return _isWorkerHeld; }

 private:
  void SetHoveredObject(Engine::GameObject* hovered);
  // A worker, or a droppable whose state takes a worker now: hover leaves these alone.
  static bool IsHoldable(const Engine::GameObject* object);

  Engine::Handle<Engine::GameObject> _activeObject;
  bool _isWorkerHeld = false;
};

}  // namespace Game::Managers::InputManager
