/*
 * Turns icon requests into file paths and answers them from packaged pictures. Each served getter
 * builds a path and queues it with its callback through Start; Tick then takes the whole queue,
 * loads each sprite and calls back in the order of the requests. Nothing is cached, and a failed
 * load is still answered, with a null sprite. Kinds that are not served throw at the call and
 * queue nothing.
 */
#include "hud/UIIconLocator/UIIconLocatorResource.h"

#include "kernel/BonusManager/IBonus.h"
#include "kernel/BoosterManager/IBooster.h"
#include "kernel/GoalManager/IGoal.h"
#include "platform/core/PackagedData.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace Game::UI {

using Entities::Enums::EResourceEffectType;
using Entities::Enums::EResourceType;


// Only queues, so a callback never runs inside the request that passed it, and the caller can
// finish its own setup first.
void UIIconLocatorResource::Start(std::string path, SpriteCallback callback) {
  _pending.push_back({std::move(path), std::move(callback)});
}

// Reads the file, decodes it into a texture and wraps that in a sprite with a centred pivot. The
// ".png" is added here, so the queued paths must come without an extension.
std::shared_ptr<const Render::Sprite> UIIconLocatorResource::LoadSprite(const std::string& path) const {
  // A missing file, or one that is no picture, gives no sprite.
  auto bytes = _data.ReadBytes(path + ".png");
  if (!bytes) return nullptr;
  auto texture = std::make_shared<Render::Texture>(1, 1);
  if (!texture->LoadImage(_decoder, *bytes)) return nullptr;
  return Render::Sprite::FromTexture(texture, Render::Sprite::PivotCenter, Render::Sprite::DefaultPixelsPerUnit);
}

void UIIconLocatorResource::Tick() {
  if (_pending.empty()) return;
  // The queue is moved out before any callback runs. A callback may ask for another icon, which
  // then lands in the emptied _pending and waits for the next tick, and does not grow the vector
  // being walked.
  std::vector<Load> loads = std::move(_pending);
  _pending.clear();
  // Disposal is checked for each load, as a callback can itself dispose the locator: if the first
  // of 3 does so, the other 2 are loaded but not answered.
  for (Load& load : loads) {
    auto sprite = LoadSprite(load.Path);
    // Disposed meanwhile: the load finishes, its answer is dropped.
    if (_disposed) continue;
    load.Callback(std::move(sprite));
  }
}

void UIIconLocatorResource::GetResourceIconAsync(EResourceType type, SpriteCallback callback) {
  Start("Icons/Resources/" + ToString(type), std::move(callback));
}
// The icon name is read from the goal now, so the goal need not outlive this call.
void UIIconLocatorResource::GetGoalIconAsync(const Managers::GoalManager::IGoal& goal, SpriteCallback callback) {
  Start("Icons/Goals/" + goal.GetGoalIcon(), std::move(callback));
}
void UIIconLocatorResource::GetGoalIconAsync(const std::string& goalIcon, SpriteCallback callback) {
  Start("Icons/Goals/" + goalIcon, std::move(callback));
}
// The suffix follows the icon name directly, so any separator must be part of it: "Bomb" and
// "_big" give "Icons/Boosters/Bomb_big".
void UIIconLocatorResource::GetBoosterIconAsync(const Managers::BoosterManager::IBooster& booster,
                                                const std::string& suffix, SpriteCallback callback) {
  Start("Icons/Boosters/" + booster.GetBoosterIcon() + suffix, std::move(callback));
}
void UIIconLocatorResource::GetGamepadIconAsync(const std::string& icon, SpriteCallback callback) {
  Start("Icons/GamepadButtonIcons/" + icon, std::move(callback));
}
void UIIconLocatorResource::GetBonusIconAsync(const Managers::BonusManager::IBonus& bonus, const std::string& suffix,
                                              SpriteCallback callback) {
  Start("Icons/Bonus/" + bonus.GetBonusIcon() + suffix, std::move(callback));
}
void UIIconLocatorResource::GetWorkerIconAsync(Entities::Enums::EWorkerType type, SpriteCallback callback) {
  Start("Icons/Worker/" + ToString(type), std::move(callback));
}
// The name is the whole path below the package root, with no folder put in front.
void UIIconLocatorResource::GetIconToStringAsync(const std::string& name, SpriteCallback callback) {
  Start(name, std::move(callback));
}
void UIIconLocatorResource::GetHintIconAsync(UIHintType type, SpriteCallback callback) {
  Start("Hints/" + IconKey(type), std::move(callback));
}
// The number follows the type's name without a separator or padding, so number 2 ends the file
// name in "2.png".
void UIIconLocatorResource::GetFlyingResourceIconAsync(EResourceEffectType type, int number, SpriteCallback callback) {
  Start("Icons/ResourcesFlying/" + ToString(type) + std::to_string(number), std::move(callback));
}
void UIIconLocatorResource::GetFlyingResourceGoldIconAsync(EResourceEffectType, int, SpriteCallback) {
  throw NotImplementedError("UIIconLocatorResource does not serve GetFlyingResourceGoldIconAsync");
}
void UIIconLocatorResource::GetResourceIconMiniAsync(EResourceType, SpriteCallback) {
  throw NotImplementedError("UIIconLocatorResource does not serve GetResourceIconMiniAsync");
}
void UIIconLocatorResource::GetResourceTapIconAsync(EResourceType type, SpriteCallback callback) {
  Start("Tap/" + ToString(type), std::move(callback));
}
void UIIconLocatorResource::GetOutlineIconAsync(Effects::EOutlineType type, Effects::EOutlineThickness thickness,
                                                SpriteCallback callback) {
  // Type and thickness are joined into one file name, so each pair in use needs its own picture.
  Start("Outline/Outline" + Effects::ToString(type) + Effects::ToString(thickness), std::move(callback));
}
void UIIconLocatorResource::GetSpellIconAsync(Managers::SpellManager::ESpellType, const std::string&, SpriteCallback) {
  throw NotImplementedError("UIIconLocatorResource does not serve GetSpellIconAsync");
}
void UIIconLocatorResource::GetSpellBackIconAsync(Managers::SpellManager::ESpellType, const std::string&,
                                                  SpriteCallback) {
  throw NotImplementedError("UIIconLocatorResource does not serve GetSpellBackIconAsync");
}
void UIIconLocatorResource::GetStandIconAsync(const std::string& standIcon, SpriteCallback callback) {
  Start("Icons/ResourceStand/" + standIcon, std::move(callback));
}

}  // namespace Game::UI
