/*
 * Dresses a pooled chest reward for display: it finds the icon image and count text in its own
 * object once, then on every spawn resets the transform, asks the locator for the named icon and
 * writes the count. The item starts at scale zero, so it stays invisible until its user scales it
 * up.
 */
#include "effects/FXChestItemManager/FXChestItem.h"

#include <functional>

#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::FX {

using Managers::ChestManager::ChestSetItemType;

namespace {

// The first image below `object` (itself included) whose object is named "Image".
::UI::Image* NamedImage(Engine::GameObject& object) {
  if (object.Name() == "Image")
    if (auto* image = object.Get<::UI::Image>()) return image;
  // Depth first: an object named "Image" that has no image component does not end the search, and
  // its children are still tried.
  for (Engine::GameObject* child : object.Children())
    if (auto* image = NamedImage(*child)) return image;
  return nullptr;
}

}  // namespace

std::string FXChestItem::IconName(ChestSetItemType type) {
  switch (type) {
    case ChestSetItemType::Hammer: return "MultifunctionalHammerMarket";
    case ChestSetItemType::SpeedBooster: return "AccelerationMarket";
    case ChestSetItemType::ResourceBooster: return "StartPackMarket";
    case ChestSetItemType::LifeRestore: return "LifeRestoreMarket";
    case ChestSetItemType::Coin: break;
  }
  return "GemMarket";
}

std::string FXChestItem::CountText(int count) {
  if (count < 2) return {};
  // Appended rather than concatenated: GCC 12's Release build misreads "+" + text.
  std::string text(1, '+');
  text += std::to_string(count);
  return text;
}

void FXChestItem::Construct(UI::IUIIconLocator* uiIconLocator) {
  ConstructIcon(uiIconLocator, NamedImage(GetGameObject()));
  _count = GetGameObject().GetInChildren<::UI::Text>(true);
}

::UI::Text* FXChestItem::GetCount() const { return static_cast<::UI::Text*>(_count.Get()); }

void FXChestItem::OnSpawn(const FXChestItemSpawn& spawn) {
  // The locator arrives with the spawn data, so construction waits for the first spawn; a reused
  // item keeps the image and text it found then.
  if (!IsConstructed()) Construct(spawn.IconLocator);
  Spawned(spawn.Position, spawn.IconName, spawn.Count);
}

void FXChestItem::Spawned(Engine::Vec3 position, const std::string& type, int count) {
  NextSpawn();
  Engine::GameObject& object = GetGameObject();
  object.SetPosition(position);
  object.SetLocalScale({0, 0, 0});
  // A reused item may still be turned from an earlier animation, so the rotation is cleared as
  // well.
  object.SetLocalRotation(Engine::Quat::Identity());
  if (UI::IUIIconLocator* locator = IconLocator())
    ShowSprite([locator, &type](SpriteCallback show) { locator->GetIconToStringAsync(type, show); });
  if (::UI::Text* text = GetCount()) text->SetText(CountText(count));
  // Activated last, so the object comes on with its new place, scale and count already set.
  object.SetActive(true);
}

void FXChestItem::Despawned() { GetGameObject().SetActive(false); }

}  // namespace Game::FX
