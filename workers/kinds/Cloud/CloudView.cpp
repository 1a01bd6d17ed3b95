/*
 * Shows and hides the cloud by switching one list of sprite renderers. Construct fetches the list
 * and turns the pose on, and SetVisibility switches it afterwards.
 */
#include "workers/kinds/Cloud/CloudView.h"

#include "platform/di/Resolver.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::Entities::Worker::Cloud {

namespace {

void EnablePose(const Workers::WorkerView::RendererList& renderers, bool enabled) {
  for (const auto& renderer : renderers)
    if (Render::SpriteRenderer* r = renderer.Get()) r->SetEnabled(enabled);
}

}  // namespace

void CloudView::Construct(DI::Resolver& resolver) {
  // Calls MapEntity directly and so passes over WorkerView's own Construct; CloudInstaller binds
  // only the bottom renderers for this view.
  MapEntity::Construct(resolver);
  _cloudBottomRenderers = resolver.Resolve<RendererList>(BottomRenderersId);
  SetDirection(Workers::eDirection::Bottom);
}

void CloudView::SetDirection(Workers::eDirection currentDirection) {
  // The base keeps the direction; it has no pose of its own to show for the cloud.
  WorkerView::SetDirection(currentDirection);
  if (!IsInvisible()) EnablePose(_cloudBottomRenderers, true);
}

void CloudView::SetVisibility(bool flag) {
  // The base goes first, because SetDirection asks IsInvisible and would leave the pose off if the
  // old visibility still held.
  WorkerView::SetVisibility(flag);
  if (flag)
    SetDirection(Workers::eDirection::Bottom);
  else
    EnablePose(_cloudBottomRenderers, false);
}

void CloudView::SetHorizontalScale(float) {}

}  // namespace Game::Entities::Worker::Cloud
