#pragma once
#include "platform/core/Engine.h"

namespace Render {

class Renderer;

// Something drawn after the world sprites in the render step (the UI canvases).
class IRenderPass {
 public:
  virtual ~IRenderPass() = default;
  virtual void Draw(Renderer& renderer, Engine::ScreenSize screen) = 0;
};

}  // namespace Render
