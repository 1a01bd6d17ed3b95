/*
 * Moves the overlay's alpha towards a target a little each frame. SetAlpha only records the
 * target, Tick takes the steps, and Show applies each one together with the input blocking.
 * Despite its name, _currentAlpha is the target; the real alpha is read from the group.
 */
#include "frame/Fade/FadeManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"

namespace Game::Managers::FadeManager {

FadeManager::FadeManager(Engine::Handle<::UI::CanvasGroup> group, int32_t fadeSpeed, const Engine::ITime& time)
    : _group(group), _fadeSpeed(fadeSpeed), _time(time) {
  Show(0);
}

void FadeManager::SetAlpha(float alpha) {
  _currentAlpha = alpha;
  if (auto* group = _group.Get()) group->GetGameObject().SetAsLastSibling();
}

bool FadeManager::IsFadeCompleted() const {
  auto* group = _group.Get();
  // With the overlay gone the fade counts as completed, so nobody waits on it for ever.
  return !group || Engine::Approximately(group->Alpha(), _currentAlpha);
}

void FadeManager::Tick() {
  auto* group = _group.Get();
  if (!group || IsFadeCompleted()) return;
  float step = _time.DeltaTime() * static_cast<float>(_fadeSpeed);
  float alpha = group->Alpha();
  // The clamp prevents overshooting: from 0.97 towards 1 with a step of 0.06, the result is 1, not
  // 1.03.
  alpha = alpha < _currentAlpha ? std::min(alpha + step, _currentAlpha) : std::max(alpha - step, _currentAlpha);
  Show(alpha);
}

void FadeManager::Show(float alpha) {
  auto* group = _group.Get();
  if (!group) return;
  group->SetAlpha(alpha);
  // Input is blocked during every fade and while the screen is covered.
  bool covers = !Engine::Approximately(alpha, 0);
  group->SetInteractable(covers);
  group->SetBlocksRaycasts(covers);
}

}  // namespace Game::Managers::FadeManager
