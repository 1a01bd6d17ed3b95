#include "frame/Helpers/SpriteFader.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Helpers {

void SpriteFader::OnCreated() { _renderer = GetGameObject().Get<Render::SpriteRenderer>(); }

void SpriteFader::Fade(float alpha) {
  // A fader added while its scene is still being composed is not woken: it finds its sprite now.
  if (!_renderer) _renderer = GetGameObject().Get<Render::SpriteRenderer>();
  Render::SpriteRenderer* renderer = _renderer.Get();
  if (!renderer) return;
  _tweens.Kill(*renderer, false);
  // The fader may go before its renderer: the setter asks for it through a handle.
  Engine::Handle<SpriteFader> self(this);
  Engine::Handle<Render::SpriteRenderer> target = _renderer;
  Tween::ToFloat(
      _tweens, Engine::Handle<Engine::Object>(renderer),
      [target] { return target ? target->GetColor().a : 0.0f; },
      [self](float value) {
        if (SpriteFader* fader = self.Get()) fader->OnColorUpdate(value);
      },
      alpha, FadeSeconds);
}

void SpriteFader::OnColorUpdate(float value) {
  if (Render::SpriteRenderer* renderer = _renderer.Get()) renderer->SetColor(Engine::Color{1, 1, 1, value});
}

}  // namespace Game::Helpers
