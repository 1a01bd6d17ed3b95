#include "hud/UIStatusLabels/SkeletonGraphicOffset.h"

#include <random>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletalView.h"

namespace Game::UI {

void SkeletonGraphicOffset::Update() {
  // On the first frame the view has started its animation; the jump happens before it is drawn.
  if (_done) return;
  _done = true;
  auto* view = GetGameObject().Get<Skeleton::SkeletalView>();
  if (!view) return;
  Skeleton::Entry entry = view->GetAnimationState().Current();
  if (!entry) return;
  Engine::SeededRandom random(std::random_device{}());
  entry.SetTrackTime(random.RangeFloat(entry.AnimationStart(), entry.AnimationEnd()));
}

}  // namespace Game::UI
