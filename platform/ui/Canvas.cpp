#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace UI {

bool Canvas::IsRootCanvas() const {
  for (auto* o = GetGameObject().Parent(); o; o = o->Parent())
    if (o->Get<Canvas>()) return false;
  return true;
}

void Canvas::SetScreen(Engine::ScreenSize screen) {
  // The rects below a root canvas are sized from its screen.
  if (!(screen == _screen)) GetWorld().MarkLayoutDirty();
  _screen = screen;
  if (!IsRootCanvas()) return;
  auto& object = GetGameObject();
  Engine::Vec2 pivot{0.5f, 0.5f};
  if (auto* rect = object.Get<RectTransform>()) pivot = rect->Pivot();
  Engine::Vec3 at{pivot.x * screen.Width, pivot.y * screen.Height, object.Position().z};
  if (!(object.Position() == at)) object.SetPosition(at);
}

}  // namespace UI
