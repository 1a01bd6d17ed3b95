/*
 * Shows a worker's icon or a named one on a reusable object's image, with sprites delivered
 * through callbacks. OnSpawn resets the object and asks for the worker's icon; ShowNamedSprite can
 * replace it through the same AskSprite path, where the latest request wins.
 */
#include "effects/FXAdditionalWorker/FXAdditionalWorker.h"

#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace Game::FX {

void FXAdditionalWorker::Construct(UI::IUIIconLocator* uiIconLocator) {
  _uiIconLocator = uiIconLocator;
  _image = GetGameObject().GetInChildren<::UI::Image>(true);
  _constructed = true;
}

::UI::Image* FXAdditionalWorker::GetImage() const { return static_cast<::UI::Image*>(_image.Get()); }

void FXAdditionalWorker::AskSprite(
    const std::function<void(UI::IUIIconLocator&, std::function<void(std::shared_ptr<const Render::Sprite>)>)>& ask) {
  // If OnSpawn makes request 1 and ShowNamedSprite request 2, a late answer to 1 finds the counter
  // at 2 and is dropped.
  const uint32_t current = ++_requests;
  if (!_uiIconLocator) return;
  Engine::Handle<Engine::Component> self(this);
  ask(*_uiIconLocator, [self, current](std::shared_ptr<const Render::Sprite> sprite) {
    // The handle, not a raw this, is captured because the component may be gone when the answer
    // comes.
    auto* icon = static_cast<FXAdditionalWorker*>(self.Get());
    if (!icon || icon->_requests != current) return;
    if (::UI::Image* image = icon->GetImage()) image->SetSprite(std::move(sprite));
  });
}

void FXAdditionalWorker::OnSpawn(const FXAdditionalWorkerSpawn& spawn) {
  // Later spawns keep the first locator, even a null one.
  if (!_constructed) Construct(spawn.IconLocator);
  Engine::GameObject& object = GetGameObject();
  object.SetPosition(spawn.Position);
  // Also undoes the mirroring ReverseImage may have left from an earlier use.
  object.SetLocalScale({1, 1, 1});
  object.SetLocalRotation(Engine::Quat::Identity());
  if (::UI::Image* image = GetImage()) image->SetColor(Engine::Color::White());
  const Entities::Enums::EWorkerType type = spawn.WorkerType;
  AskSprite([type](UI::IUIIconLocator& locator, auto show) { locator.GetWorkerIconAsync(type, std::move(show)); });
}

void FXAdditionalWorker::ReverseImage() {
  Engine::Vec3 scale = GetGameObject().LocalScale();
  scale.x = -scale.x;
  GetGameObject().SetLocalScale(scale);
}

void FXAdditionalWorker::ShowNamedSprite(const std::string& name) {
  AskSprite([name](UI::IUIIconLocator& locator, auto show) { locator.GetIconToStringAsync(name, std::move(show)); });
}

}  // namespace Game::FX
