/*
 * Flashes the image on its own object red through a two-step tween sequence, using the tween
 * system taken from the HUD context in Construct. Calls before that, or without an image, do
 * nothing.
 */
#include "hud/UIErrorSignal/UIErrorSignal.h"

#include "hud/Canvases/HudContext.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace Game::UI {

void UIErrorSignal::Construct(DI::Resolver& resolver) { _tweens = &resolver.Resolve<HudContext>().Tweens; }

void UIErrorSignal::OnNotEnoughResources(const Managers::TaskManager::ITaskTarget*,
                                         const std::vector<Entities::ResourceStack>&) {
  auto* image = GetGameObject().Get<::UI::Image>();
  if (!image || !_tweens || _flash.IsActive()) return;
  _flash = _tweens->CreateSequence();
  // Rises to red at alpha 0.2 in 0.2 s, then fades to alpha 0 in another 0.2 s: 0.4 s in all.
  _flash.Append(Tween::ToColor(*_tweens, *image, &::UI::Image::GetColor, &::UI::Image::SetColor, {1, 0, 0, 0.2f}, 0.2f));
  _flash.Append(Tween::ToColor(*_tweens, *image, &::UI::Image::GetColor, &::UI::Image::SetColor, {1, 0, 0, 0}, 0.2f));
}

}  // namespace Game::UI
