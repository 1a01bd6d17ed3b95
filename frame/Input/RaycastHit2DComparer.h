#pragma once

namespace Engine {
class GameObject;
}
namespace Physics2D {
class Collider2D;
}

namespace Game::Managers::InputManager {

// Orders pick candidates by rank: other objects 0, droppable targets 1, workers 2 (an object that
// is both counts as a droppable). Used with a stable sort over the physics order (nearest first,
// then creation), so equal ranks keep that order and a pick is the same every time.
class RaycastHit2DComparer {
 public:
  static int Rank(const Engine::GameObject& object);
  // What can be picked at all: a worker, an interactable target, a puzzle or jigsaw piece on the
  // collider's own object (parents and children do not count).
  static bool IsPickable(const Engine::GameObject& object);
  static bool IsWorker(const Engine::GameObject* object);

  // Ascending rank, or descending when `descending`.
  explicit RaycastHit2DComparer(bool descending = false) : _descending(descending) {}
  bool operator()(const Physics2D::Collider2D* a, const Physics2D::Collider2D* b) const;

 private:
  bool _descending;
};

}  // namespace Game::Managers::InputManager
