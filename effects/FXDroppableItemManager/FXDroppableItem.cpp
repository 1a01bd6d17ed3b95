/*
 * Turns a pooled item into a bonus icon or a coin, by the kind given at its spawn, and resets it
 * when it goes back; both kinds end in Show, which places the item and requests a sprite by name.
 */
#include "effects/FXDroppableItemManager/FXDroppableItem.h"

#include "kernel/BonusManager/BonusPlayerSettings.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace Game::FX {

void FXDroppableItem::Construct(UI::IUIIconLocator* uiIconLocator, ::UI::Image* image) {
  ConstructIcon(uiIconLocator, image);
}

void FXDroppableItem::OnSpawn(const FXDroppableItemSpawn& spawn) {
  if (!IsConstructed()) Construct(spawn.IconLocator, GetGameObject().GetInChildren<::UI::Image>(true));
  if (spawn.Kind == BonusKind) {
    // The pointer form of any_cast gives null on a wrong or absent argument where the other form
    // would throw; the item is then not placed.
    if (const auto* type = std::any_cast<Managers::BonusManager::BonusType>(&spawn.Argument))
      Spawned(spawn.Position, *type);
  } else if (spawn.Kind == CoinKind) {
    Spawned(spawn.Position);
  }
}

void FXDroppableItem::Spawned(Engine::Vec3 position, Managers::BonusManager::BonusType type) {
  Show(position, Managers::BonusManager::ToString(type) + "Market");
}

void FXDroppableItem::Spawned(Engine::Vec3 position) { Show(position, "Coin0"); }

void FXDroppableItem::Show(Engine::Vec3 position, const std::string& sprite) {
  SpawnAt(position);
  // Without a locator the item is placed but requests no sprite.
  if (UI::IUIIconLocator* locator = IconLocator())
    ShowSprite([locator, &sprite](SpriteCallback show) { locator->GetIconToStringAsync(sprite, show); });
}

void FXDroppableItem::Despawned() {
  Engine::GameObject& object = GetGameObject();
  object.SetActive(false);
  object.SetPosition({0, 0, 0});
  object.SetLocalScale({1, 1, 1});
}

}  // namespace Game::FX
