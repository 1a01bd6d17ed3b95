/*
 * Spawns a pooled arrow at a point and runs one sequence on it that combines the hops with a fade
 * in and a fade out. Running arrows are kept in _shown, so that either the sequence's completion,
 * through Return, or Dispose can put them back in the pool.
 */
#include "effects/FXArrow/FXArrowManager.h"

#include <algorithm>

#include "effects/Common/EffectTweens.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Jump.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace Game::FX {

namespace {
constexpr float FadeSeconds = 0.5f;
constexpr float FadeOutAt = 0.7f;

Tween::TweenHandle FadeImage(Tween::TweenSystem& tweens, ::UI::Image& image, float alpha) {
  return FadeAlpha(tweens, image, alpha, FadeSeconds);
}
}  // namespace

::UI::Image* FXArrow::GetImage() const { return GetGameObject().GetInChildren<::UI::Image>(true); }

void FXArrowManager::Show(Engine::Vec3 position) {
  FXArrow& arrow = _arrowPool.Spawn();
  Engine::GameObject& object = arrow.GetGameObject();
  object.SetPosition(position);
  ::UI::Image* image = arrow.GetImage();
  // Starts transparent, since the fade in only animates towards full alpha and a reused arrow may
  // carry another colour.
  if (image) image->SetColor({1, 1, 1, 0});
  const Engine::Handle<Engine::Component> alive(&arrow);
  Tween::Sequence sequence = _tweens.CreateSequence();
  sequence.Append(Tween::JumpPosition(_tweens, object, position, JumpHeight, JumpCount, JumpSeconds));
  if (image) {
    sequence.Insert(0, FadeImage(_tweens, *image, 1));
    // Starting at 0.7 s and lasting 0.5 s, the fade out ends at 1.2 s, together with the hops.
    sequence.Insert(FadeOutAt, FadeImage(_tweens, *image, 0));
  }
  sequence.OnComplete([this, alive] { Return(alive); });
  _shown.push_back({alive, sequence});
}

void FXArrowManager::Return(const Engine::Handle<Engine::Component>& arrow) {
  // Entries whose arrow was destroyed in the meantime are swept out along with the finished one.
  std::erase_if(_shown, [&](const Shown& s) { return s.Arrow == arrow || !s.Arrow.Get(); });
  if (auto* item = static_cast<FXArrow*>(arrow.Get()); item && _arrowPool.IsActive(*item)) _arrowPool.Despawn(*item);
}

void FXArrowManager::Dispose() {
  // The list is moved out first, so a completion that fires during a kill edits the emptied member
  // and not the list being walked.
  auto shown = std::move(_shown);
  _shown.clear();
  for (auto& s : shown) {
    s.Sequence.Kill();
    if (auto* item = static_cast<FXArrow*>(s.Arrow.Get()); item && _arrowPool.IsActive(*item)) _arrowPool.Despawn(*item);
  }
}

}  // namespace Game::FX
