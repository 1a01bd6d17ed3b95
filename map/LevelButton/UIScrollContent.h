#pragma once
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
template <typename T>
class FieldTable;
}
namespace Tween {
class TweenSystem;
}
namespace UI {
class RectTransform;
}

namespace Game::UI::LevelButton {

// The map's horizontally scrolling strip: brings the selected stand to the middle, except near the
// strip's ends. The stands find it among their parents.
class UIScrollContent final : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr float ScrollSeconds = 0.5f;

  explicit UIScrollContent(Tween::TweenSystem& tweens) : _tweens(&tweens) {}

  // The strip that moves (its width bounds the scroll).
  Engine::Handle<::UI::RectTransform> Content;
  // Authored as "Content" (a reference to the strip's rectangle).
  static const Engine::FieldTable<UIScrollContent>& Fields();

  void Construct(DI::Resolver&) override {}
  // Ends the scroll under way where it was going (without its callbacks), then moves the strip's x
  // to `position.x` held within half the strip's width either side, over ScrollSeconds.
  void SetAlignment(Engine::Vec3 position);

 private:
  Tween::TweenSystem* _tweens;
  Tween::TweenHandle _scroll;
};

}  // namespace Game::UI::LevelButton
