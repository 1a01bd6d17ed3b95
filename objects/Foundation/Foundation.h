#pragma once
#include <vector>

#include "kernel/Interactable/IBounds.h"
#include "workers/AlignManager/MapEntity.h"

namespace Render {
class RendererComponent;
}

namespace Game::Entities {

// The place beside a producing building where its product lands. Its child objects are the steps
// of a progress display, of which exactly one shows once the producing stages have set a progress.
// Nothing owns it but the scene; buildings hold it by reference.
class Foundation : public MapEntity, public Interactable::Interfaces::IBounds {
 public:
  // Registers for depth sorting, collects the steps (every object below, inactive ones included, in
  // hierarchy order), hides them all and finds the renderer.
  void Initialize() override;
  // The renderer's box; without one a 1 × 1 × 1 box on the foundation's position.
  Interactable::Interfaces::Bounds GetBounds() const override;
  // Shows the step for `progress` (0 the first, 1 and above the last); nothing before the steps
  // were collected or when there are none. A progress below 0 shows the first step.
  void SetProgress(float progress);

  const std::vector<Engine::GameObject*>& GetProgressSteps() const { return _transformsProgress; }

 private:
  std::vector<Engine::GameObject*> _transformsProgress;
  bool _isCollected = false;
  const Render::RendererComponent* _renderer = nullptr;
};

}  // namespace Game::Entities
