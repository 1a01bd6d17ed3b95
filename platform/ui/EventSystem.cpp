#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace UI {

namespace {
Canvas* RootCanvasOf(const Engine::GameObject& object) {
  Canvas* root = nullptr;
  for (const Engine::GameObject* o = &object; o; o = o->Parent())
    if (auto* c = o->Get<Canvas>()) root = c;
  return root;
}
}  // namespace

bool EventSystem::IsPointerOverUI(Engine::Vec2 screenPosition) const {
  for (auto* graphic : GetWorld().FindAll<Graphic>()) {
    if (!graphic->Enabled() || !graphic->RaycastTarget()) continue;
    auto* rect = graphic->GetRectTransform();
    if (!rect) continue;
    const auto& object = graphic->GetGameObject();
    auto* canvas = RootCanvasOf(object);
    if (!canvas || !canvas->Enabled()) continue;
    if (!rect->WorldRect().Contains(screenPosition)) continue;
    if (CanvasGroup::ChainInteractable(object) && CanvasGroup::ChainBlocksRaycasts(object)) return true;
  }
  return false;
}

}  // namespace UI
