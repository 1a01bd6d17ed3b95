#pragma once
#include "frame/Canvases/CanvasCamera.h"

namespace Game::UI {

// The root of a level's HUD canvas, made from its template when the level scene is installed. HUD
// parts and effect pools find their nodes by fixed child paths below it.
class UIGameCanvas final : public CanvasCamera {
 protected:
  ::UI::Canvas* ResolveCanvas(DI::Resolver& resolver) override;
};

}  // namespace Game::UI
