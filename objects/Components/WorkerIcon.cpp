/*
 * Switches an icon between two child pictures and gives them their sprites. The children are
 * looked up by name at each call, and the helpers pass over a missing one. Enable and Disable also
 * record State, which the icon row reads when it sorts, so the pictures should be switched through
 * them.
 */
#include "objects/Components/WorkerIcon.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::Entities::Interactable::Components {

namespace {

void SetSprite(Engine::GameObject* picture, const std::string& name) {
  if (!picture || name.empty()) return;
  auto* renderer = picture->Get<Render::SpriteRenderer>();
  if (!renderer) return;
  const auto& authored = renderer->AtlasSprite();
  // Only the sprite name changes: the atlas of the authored sprite is kept, and "Objects" serves
  // when none was authored. An empty name never gets this far and leaves the authored picture.
  renderer->SetAtlasSprite({authored ? authored->Atlas : std::string("Objects"), name});
}

void SetActive(Engine::GameObject* picture, bool active) {
  if (picture) picture->SetActive(active);
}

}  // namespace

Engine::GameObject* WorkerIcon::Picture(const char* name) const { return GetGameObject().Find(name); }

void WorkerIcon::SetParametrs(Engine::Vec3 position, const IconStack& iconStack) {
  SetPosition(position);
  SetIcon(iconStack);
}

void WorkerIcon::SetPosition(Engine::Vec3 position) { GetGameObject().SetPosition(position); }

void WorkerIcon::SetIcon(const IconStack& iconStack) {
  SetSprite(Picture("Enable"), iconStack.Enable);
  SetSprite(Picture("Disable"), iconStack.Disable);
}

void WorkerIcon::Enable() {
  SetActive(Picture("Enable"), true);
  SetActive(Picture("Disable"), false);
  State = EState::Enable;
}

void WorkerIcon::Disable() {
  SetActive(Picture("Enable"), false);
  SetActive(Picture("Disable"), true);
  State = EState::Disable;
}

void WorkerIcon::Unvisible() {
  SetActive(Picture("Enable"), false);
  SetActive(Picture("Disable"), false);
}

}  // namespace Game::Entities::Interactable::Components
