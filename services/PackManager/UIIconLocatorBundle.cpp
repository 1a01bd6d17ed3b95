/*
 * Hands out icon sprites from two atlases, one for the interface and one for the gamepad, which
 * the constructor requests from the bundle provider. The getters turn their arguments into a
 * sprite name and pass it to Lookup or LookupGamepad. Until the atlas in question arrives the
 * request waits in a queue shared by both; afterwards the callback runs before the getter returns.
 * Callers must cope with both timings, and with an empty sprite when the atlas lacks the name.
 */
#include "services/PackManager/UIIconLocatorBundle.h"

#include "kernel/BonusManager/IBonus.h"
#include "kernel/BoosterManager/IBooster.h"
#include "kernel/GoalManager/IGoal.h"
#include "platform/render/SpriteAtlas.h"
#include "services/PackManager/IBundleProvider.h"

namespace Game::Managers::PackManager {

using Entities::Enums::EResourceEffectType;
using Entities::Enums::EResourceType;
using Entities::Enums::EWorkerType;

namespace {

// Lists the types whose icons are cached as soon as the atlas arrives. A type left out is still
// found, but only looked up in the atlas when first requested.
constexpr EResourceType AllResourceTypes[] = {
    EResourceType::Food,    EResourceType::Wood,   EResourceType::Gold,      EResourceType::HardGem,
    EResourceType::ToolBox, EResourceType::Time,   EResourceType::Potion,    EResourceType::Magiclock,
    EResourceType::SpellPoint,
};


}  // namespace

UIIconLocatorBundle::UIIconLocatorBundle(IBundleProvider& bundleProvider) {
  bundleProvider.GetAssetFromBundleAsync<Render::SpriteAtlas>(
      NameAtlas, [this, alive = _lifetime.Token()](std::shared_ptr<const Render::SpriteAtlas> atlas) {
        // The atlas may arrive after this locator is destroyed. The callback owns its copy of the
        // token, so it can find that out before it touches `this`.
        if (alive.IsAlive()) SaveAndCachedAtlas(std::move(atlas));
      });
  bundleProvider.GetAssetFromBundleAsync<Render::SpriteAtlas>(
      GamepadNameAtlas, [this, alive = _lifetime.Token()](std::shared_ptr<const Render::SpriteAtlas> atlas) {
        if (alive.IsAlive()) SaveAndCachedGamepadAtlas(std::move(atlas));
      });
}

UIIconLocatorBundle::~UIIconLocatorBundle() = default;

UIIconLocatorBundle::Sprite UIIconLocatorBundle::Find(const Render::SpriteAtlas& atlas, Cache& cache,
                                                      const std::string& name) {
  if (auto found = cache.find(name); found != cache.end()) return found->second;
  Sprite sprite = atlas.GetSprite(name);
  // Only sprites that were found are kept. A missing name is looked up in the atlas again at each
  // request.
  if (sprite) cache.emplace(name, sprite);
  return sprite;
}

void UIIconLocatorBundle::Lookup(const std::string& name, SpriteCallback callback) {
  if (!_spriteAtlas) {
    // The last value names the atlas waited for: false for the interface, true for the gamepad.
    _requestQueue.push_back({name, std::move(callback), false});
    return;
  }
  callback(Find(*_spriteAtlas, _cachedSprites, name));
}

void UIIconLocatorBundle::LookupGamepad(const std::string& name, SpriteCallback callback) {
  if (!_gamepadSpriteAtlas) {
    _requestQueue.push_back({name, std::move(callback), true});
    return;
  }
  callback(Find(*_gamepadSpriteAtlas, _cachedGamepadIcons, name));
}

void UIIconLocatorBundle::SaveAndCachedAtlas(std::shared_ptr<const Render::SpriteAtlas> atlas) {
  if (!atlas) return;  // no interface atlas in the bundle: its requests keep waiting
  // Must be set before AnswerWaiting runs: a callback there may ask for another icon, and Lookup
  // would queue that request again if the atlas were still null.
  _spriteAtlas = std::move(atlas);
  for (EResourceType type : AllResourceTypes) {
    const std::string name = ToString(type);
    // Fills the cache through Find and ignores the result. A type named "Wood" gives seven names:
    // "Wood0" to "Wood4", "WoodTap" and "Wood".
    for (int i = 0; i < 5; ++i) Find(*_spriteAtlas, _cachedSprites, name + std::to_string(i));
    Find(*_spriteAtlas, _cachedSprites, name + "Tap");
    Find(*_spriteAtlas, _cachedSprites, name);
  }
  AnswerWaiting(false);
}

void UIIconLocatorBundle::SaveAndCachedGamepadAtlas(std::shared_ptr<const Render::SpriteAtlas> atlas) {
  // Gamepad requests stay queued in this case, while interface requests are served as usual.
  if (!atlas) return;
  // Nothing is cached ahead here; gamepad sprites enter their cache as they are requested.
  _gamepadSpriteAtlas = std::move(atlas);
  AnswerWaiting(true);
}

// Called once the matching atlas is set, so the pointer used below is not null.
void UIIconLocatorBundle::AnswerWaiting(bool gamepad) {
  // Taken out first: a callback may make a new request, which is then answered at once.
  std::vector<Request> answered;
  std::vector<Request> waiting;
  // Splits the queue and keeps the order within each half. With gamepad true, the requests A
  // (gamepad), B (interface), C (gamepad) give A and C to answer, while B goes on waiting.
  for (Request& request : _requestQueue) (request.Gamepad == gamepad ? answered : waiting).push_back(std::move(request));
  // Put back before the callbacks run. A callback may queue a request for the other atlas, and a
  // later assignment would wipe it out.
  _requestQueue = std::move(waiting);
  for (Request& request : answered) {
    if (gamepad) request.Callback(Find(*_gamepadSpriteAtlas, _cachedGamepadIcons, request.Name));
    else request.Callback(Find(*_spriteAtlas, _cachedSprites, request.Name));
  }
}

void UIIconLocatorBundle::GetResourceIconAsync(EResourceType type, SpriteCallback callback) {
  Lookup(ToString(type), std::move(callback));
}
void UIIconLocatorBundle::GetGoalIconAsync(const GoalManager::IGoal& goal, SpriteCallback callback) {
  // The name is read from the goal now and only the string is kept, so the goal need not live
  // until the callback. The same holds for boosters and bonuses.
  Lookup(goal.GetGoalIcon(), std::move(callback));
}
void UIIconLocatorBundle::GetGoalIconAsync(const std::string& goalIcon, SpriteCallback callback) {
  Lookup(goalIcon, std::move(callback));
}
void UIIconLocatorBundle::GetBoosterIconAsync(const BoosterManager::IBooster& booster, const std::string& suffix,
                                              SpriteCallback callback) {
  Lookup(booster.GetBoosterIcon() + suffix, std::move(callback));
}
void UIIconLocatorBundle::GetGamepadIconAsync(const std::string& icon, SpriteCallback callback) {
  // The one getter served by the gamepad atlas.
  LookupGamepad(icon, std::move(callback));
}
void UIIconLocatorBundle::GetBonusIconAsync(const BonusManager::IBonus& bonus, const std::string& suffix,
                                            SpriteCallback callback) {
  Lookup(bonus.GetBonusIcon() + suffix, std::move(callback));
}
void UIIconLocatorBundle::GetWorkerIconAsync(EWorkerType type, SpriteCallback callback) {
  Lookup(ToString(type), std::move(callback));
}
void UIIconLocatorBundle::GetIconToStringAsync(const std::string& name, SpriteCallback callback) {
  Lookup(name, std::move(callback));
}
void UIIconLocatorBundle::GetHintIconAsync(UI::UIHintType type, SpriteCallback callback) {
  Lookup(IconKey(type), std::move(callback));
}
void UIIconLocatorBundle::GetFlyingResourceIconAsync(EResourceEffectType type, int number, SpriteCallback callback) {
  // The number follows the name directly: "Wood" and 3 give "Wood3". The gold variant below gives
  // "WoodGold3".
  Lookup(ToString(type) + std::to_string(number), std::move(callback));
}
void UIIconLocatorBundle::GetFlyingResourceGoldIconAsync(EResourceEffectType type, int number,
                                                         SpriteCallback callback) {
  Lookup(ToString(type) + "Gold" + std::to_string(number), std::move(callback));
}
void UIIconLocatorBundle::GetResourceIconMiniAsync(EResourceType type, SpriteCallback callback) {
  // These names are not cached ahead, so the first request for each one goes to the atlas.
  Lookup(ToString(type) + "Mini", std::move(callback));
}
void UIIconLocatorBundle::GetResourceTapIconAsync(EResourceType type, SpriteCallback callback) {
  // Builds the same "Tap" name that was cached when the atlas arrived, so the two spellings must
  // change together.
  Lookup(ToString(type) + "Tap", std::move(callback));
}
void UIIconLocatorBundle::GetOutlineIconAsync(Effects::EOutlineType type, Effects::EOutlineThickness thickness,
                                              SpriteCallback callback) {
  // The parts are joined without separators, so sprites in the atlas must be named in exactly this
  // order: "Outline", type, thickness.
  Lookup("Outline" + Effects::ToString(type) + Effects::ToString(thickness), std::move(callback));
}
void UIIconLocatorBundle::GetSpellIconAsync(SpellManager::ESpellType type, const std::string& suffix,
                                            SpriteCallback callback) {
  // A spell's icon and its background differ only in the middle word: a type named "Fire" with
  // suffix "1" gives "FireSpell1" here and "FireBack1" below.
  Lookup(SpellManager::ToString(type) + "Spell" + suffix, std::move(callback));
}
void UIIconLocatorBundle::GetSpellBackIconAsync(SpellManager::ESpellType type, const std::string& suffix,
                                                SpriteCallback callback) {
  Lookup(SpellManager::ToString(type) + "Back" + suffix, std::move(callback));
}
void UIIconLocatorBundle::GetStandIconAsync(const std::string& name, SpriteCallback callback) {
  // The caller's name is used unchanged, so it must match a sprite name in the interface atlas.
  Lookup(name, std::move(callback));
}

}  // namespace Game::Managers::PackManager
