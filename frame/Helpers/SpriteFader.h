#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Render {
class SpriteRenderer;
}
namespace Tween {
class TweenSystem;
}

namespace Game::Helpers {

// Fades the sprite of its object in and out (the cabinet screen uses it). The tween system must
// outlive the component.
class SpriteFader final : public Engine::Component {
 public:
  static constexpr float FadeSeconds = 0.5f;

  explicit SpriteFader(Tween::TweenSystem& tweens) : _tweens(tweens) {}

  // Stops any running tween of the renderer where it stands and tweens its alpha to `alpha`.
  // Nothing without a renderer.
  void Fade(float alpha);
  // The renderer turns white with alpha `value`.
  void OnColorUpdate(float value);

  void OnCreated() override;

 private:
  Tween::TweenSystem& _tweens;
  Engine::Handle<Render::SpriteRenderer> _renderer;
};

}  // namespace Game::Helpers
