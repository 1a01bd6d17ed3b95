/*
 * Looks up the rect on the graphic's own object at each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace UI {

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().Get<RectTransform>(); }

}  // namespace UI
