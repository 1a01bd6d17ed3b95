#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace UI {

class RectTransform;

// A vertical scroll view: moves its content up and down behind its viewport (its own rect unless
// another is given), which also clips what is drawn.
class ScrollRect : public Engine::Component {
 public:
  RectTransform* Content() const { return _content.Get(); }
  void SetContent(RectTransform* content) { _content = content; }
  // The viewport in use: the one given, else the scroll view's own rect.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { _viewport = viewport; }

  // 1 = content top at the viewport top, 0 = content bottom at the viewport bottom. Content no taller
  // than the viewport cannot scroll: it reads 0 (1 when it hangs below the viewport's bottom) and
  // setting it moves nothing.
  float VerticalNormalizedPosition() const;
  // Clamped to 0..1.
  void SetVerticalNormalizedPosition(float position);

 private:
  Engine::Handle<RectTransform> _content;
  Engine::Handle<RectTransform> _viewport;
};

}  // namespace UI
