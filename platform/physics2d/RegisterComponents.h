#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Physics2D {

// Makes the colliders available to scene data. Authored fields (all optional):
// BoxCollider2D: enabled, offset [x, y], size [x, y] (1 × 1);
// CircleCollider2D: enabled, offset, radius (0.5);
// PolygonCollider2D: enabled, offset, points [[x, y], ...].
void RegisterComponents(Engine::ComponentRegistry& registry);

}  // namespace Physics2D
