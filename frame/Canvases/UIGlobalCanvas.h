#pragma once
#include "frame/Canvases/CanvasCamera.h"

namespace Game::UI {

// The root of the application's canvas (windows, fade, level-loading screen, frame-rate counter,
// the flights over windows), made once from its template and kept for the whole run.
class UIGlobalCanvas final : public CanvasCamera {
 protected:
  ::UI::Canvas* ResolveCanvas(DI::Resolver& resolver) override;
};

}  // namespace Game::UI
