#include "frame/Canvases/UIGlobalCanvas.h"

#include "frame/Canvases/UIGameCanvas.h"
#include "platform/di/Resolver.h"
#include "platform/ui/Canvas.h"

namespace Game::UI {

::UI::Canvas* UIGlobalCanvas::ResolveCanvas(DI::Resolver& resolver) { return resolver.TryResolve<::UI::Canvas>(); }
::UI::Canvas* UIGameCanvas::ResolveCanvas(DI::Resolver& resolver) { return resolver.TryResolve<::UI::Canvas>(); }

}  // namespace Game::UI
