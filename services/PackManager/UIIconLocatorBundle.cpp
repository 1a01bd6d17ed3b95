#include "services/PackManager/UIIconLocatorBundle.h"

#include "platform/bundle/SpriteAtlasData.h"
#include "services/PackManager/IBundleProvider.h"

namespace Game::Managers::PackManager {

using Entities::Enums::EResourceEffectType;
using Entities::Enums::EResourceType;

std::string ResourceTypeName(EResourceType type) {
  switch (type) {
    case EResourceType::Food: return "Food";
    case EResourceType::Wood: return "Wood";
    case EResourceType::Gold: return "Gold";
    case EResourceType::HardGem: return "HardGem";
    case EResourceType::ToolBox: return "ToolBox";
    case EResourceType::Time: return "Time";
    case EResourceType::Potion: return "Potion";
    case EResourceType::Magiclock: return "Magiclock";
    case EResourceType::SpellPoint: return "SpellPoint";
  }
  return std::to_string(static_cast<int32_t>(type));
}

namespace {

// The two enumerations share names and values.
std::string EffectTypeName(EResourceEffectType type) { return ResourceTypeName(static_cast<EResourceType>(type)); }

constexpr EResourceType AllResourceTypes[] = {
    EResourceType::Food,    EResourceType::Wood,   EResourceType::Gold,      EResourceType::HardGem,
    EResourceType::ToolBox, EResourceType::Time,   EResourceType::Potion,    EResourceType::Magiclock,
    EResourceType::SpellPoint,
};

}  // namespace

UIIconLocatorBundle::UIIconLocatorBundle(IBundleProvider& bundleProvider) {
  bundleProvider.GetAssetFromBundleAsync<Bundle::SpriteAtlasData>(
      NameAtlas, [this, alive = _lifetime.Token()](std::shared_ptr<const Bundle::SpriteAtlasData> atlas) {
        if (alive.IsAlive()) SaveAndCachedAtlas(std::move(atlas));
      });
  bundleProvider.GetAssetFromBundleAsync<Bundle::SpriteAtlasData>(
      GamepadNameAtlas, [this, alive = _lifetime.Token()](std::shared_ptr<const Bundle::SpriteAtlasData> atlas) {
        if (alive.IsAlive()) SaveAndCachedGamepadAtlas(std::move(atlas));
      });
}

const Bundle::SpriteRecord* UIIconLocatorBundle::Find(const Bundle::SpriteAtlasData& atlas, Cache& cache,
                                                      const std::string& name) {
  if (auto found = cache.find(name); found != cache.end()) return found->second;
  const Bundle::SpriteRecord* sprite = atlas.FindSprite(name);
  if (sprite) cache.emplace(name, sprite);
  return sprite;
}

void UIIconLocatorBundle::Lookup(const std::string& name, SpriteCallback callback) {
  if (!_spriteAtlas) {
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

void UIIconLocatorBundle::SaveAndCachedAtlas(std::shared_ptr<const Bundle::SpriteAtlasData> atlas) {
  if (!atlas) return;  // no interface atlas in the bundle: its requests keep waiting
  _spriteAtlas = std::move(atlas);
  for (EResourceType type : AllResourceTypes) {
    const std::string name = ResourceTypeName(type);
    for (int i = 0; i < 5; ++i) Find(*_spriteAtlas, _cachedSprites, name + std::to_string(i));
    Find(*_spriteAtlas, _cachedSprites, name + "Tap");
    Find(*_spriteAtlas, _cachedSprites, name);
  }
  AnswerWaiting(false);
}

void UIIconLocatorBundle::SaveAndCachedGamepadAtlas(std::shared_ptr<const Bundle::SpriteAtlasData> atlas) {
  if (!atlas) return;
  _gamepadSpriteAtlas = std::move(atlas);
  AnswerWaiting(true);
}

void UIIconLocatorBundle::AnswerWaiting(bool gamepad) {
  // Taken out first: a callback may make a new request, which is then answered at once.
  std::vector<Request> answered;
  std::vector<Request> waiting;
  for (Request& request : _requestQueue) (request.Gamepad == gamepad ? answered : waiting).push_back(std::move(request));
  _requestQueue = std::move(waiting);
  for (Request& request : answered) {
    if (gamepad) request.Callback(Find(*_gamepadSpriteAtlas, _cachedGamepadIcons, request.Name));
    else request.Callback(Find(*_spriteAtlas, _cachedSprites, request.Name));
  }
}

void UIIconLocatorBundle::GetResourceIconAsync(EResourceType type, SpriteCallback callback) {
  Lookup(ResourceTypeName(type), std::move(callback));
}
void UIIconLocatorBundle::GetResourceIconMiniAsync(EResourceType type, SpriteCallback callback) {
  Lookup(ResourceTypeName(type) + "Mini", std::move(callback));
}
void UIIconLocatorBundle::GetResourceTapIconAsync(EResourceType type, SpriteCallback callback) {
  Lookup(ResourceTypeName(type) + "Tap", std::move(callback));
}
void UIIconLocatorBundle::GetFlyingResourceIconAsync(EResourceEffectType type, int n, SpriteCallback callback) {
  Lookup(EffectTypeName(type) + std::to_string(n), std::move(callback));
}
void UIIconLocatorBundle::GetFlyingResourceGoldIconAsync(EResourceEffectType type, int n, SpriteCallback callback) {
  Lookup(EffectTypeName(type) + "Gold" + std::to_string(n), std::move(callback));
}
void UIIconLocatorBundle::GetGoalIconAsync(const std::string& goalIcon, SpriteCallback callback) {
  Lookup(goalIcon, std::move(callback));
}
void UIIconLocatorBundle::GetIconToStringAsync(const std::string& name, SpriteCallback callback) {
  Lookup(name, std::move(callback));
}
void UIIconLocatorBundle::GetStandIconAsync(const std::string& name, SpriteCallback callback) {
  Lookup(name, std::move(callback));
}
void UIIconLocatorBundle::GetGamepadIconAsync(const std::string& name, SpriteCallback callback) {
  LookupGamepad(name, std::move(callback));
}
void UIIconLocatorBundle::GetBoosterIconAsync(const std::string& boosterIcon, const std::string& suffix,
                                              SpriteCallback callback) {
  Lookup(boosterIcon + suffix, std::move(callback));
}
void UIIconLocatorBundle::GetBonusIconAsync(const std::string& bonusIcon, const std::string& suffix,
                                            SpriteCallback callback) {
  Lookup(bonusIcon + suffix, std::move(callback));
}
void UIIconLocatorBundle::GetWorkerIconAsync(const std::string& workerTypeName, SpriteCallback callback) {
  Lookup(workerTypeName, std::move(callback));
}
void UIIconLocatorBundle::GetHintIconAsync(const std::string& hintTypeText, SpriteCallback callback) {
  std::string name;
  for (size_t i = 0; i < hintTypeText.size(); ++i) {
    if (hintTypeText.compare(i, 2, ", ") == 0) {
      ++i;
      continue;
    }
    name += hintTypeText[i];
  }
  Lookup(name, std::move(callback));
}
void UIIconLocatorBundle::GetOutlineIconAsync(const std::string& outlineType, const std::string& thickness,
                                              SpriteCallback callback) {
  Lookup("Outline" + outlineType + thickness, std::move(callback));
}
void UIIconLocatorBundle::GetSpellIconAsync(const std::string& spellTypeName, const std::string& suffix,
                                            SpriteCallback callback) {
  Lookup(spellTypeName + "Spell" + suffix, std::move(callback));
}
void UIIconLocatorBundle::GetSpellBackIconAsync(const std::string& spellTypeName, const std::string& suffix,
                                                SpriteCallback callback) {
  Lookup(spellTypeName + "Back" + suffix, std::move(callback));
}

}  // namespace Game::Managers::PackManager
