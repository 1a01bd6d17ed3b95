#pragma once

namespace Engine {
class GameObject;
}
namespace Physics2D {
class Collider2D;
}

namespace Game::Managers::InputManager {

class PickRules;

// Orders pick candidates by the rank their kinds declared (other objects 0, droppable targets 1,
// workers 2 in the game). Used with a stable sort over the physics order (nearest first, then
// creation), so equal ranks keep that order and a pick is the same every time.
class RaycastHit2DComparer {
 public:
  // A worker: pressed workers are locked so they can be dragged.
  static bool IsWorker(const Engine::GameObject* object);

  // Ascending rank, or descending when `descending`.
  explicit RaycastHit2DComparer(const PickRules& rules, bool descending = false)
      : _rules(rules), _descending(descending) {}
  bool operator()(const Physics2D::Collider2D* a, const Physics2D::Collider2D* b) const;

 private:
  const PickRules& _rules;
  bool _descending;
};

}  // namespace Game::Managers::InputManager
