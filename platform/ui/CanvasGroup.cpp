/*
 * Folds the enabled canvas groups on an object and its ancestors into one answer; with no such
 * group the starting values stand, alpha 1 and both switches true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace UI {

namespace {
template <typename Fn>
void ForEachGroup(const Engine::GameObject& object, Fn fn) {
  for (const Engine::GameObject* o = &object; o; o = o->Parent())
    for (auto* group : o->GetAll<CanvasGroup>())
      if (group->Enabled()) fn(*group);
}
}  // namespace

float CanvasGroup::ChainAlpha(const Engine::GameObject& object) {
  // A group at 0.5 inside another at 0.5 leaves 0.25 for what they hold.
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
  return alpha;
}

bool CanvasGroup::ChainInteractable(const Engine::GameObject& object) {
  bool all = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { all = all && g.Interactable(); });
  return all;
}

bool CanvasGroup::ChainBlocksRaycasts(const Engine::GameObject& object) {
  bool all = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { all = all && g.BlocksRaycasts(); });
  return all;
}

}  // namespace UI
