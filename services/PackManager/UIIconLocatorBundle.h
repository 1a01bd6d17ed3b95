#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/LifetimeGuard.h"

namespace Bundle {
class SpriteAtlasData;
struct SpriteRecord;
}  // namespace Bundle

namespace Game::Managers::PackManager {

class IBundleProvider;

// Icons for the interface from two atlases of the common bundle, by a sprite name built from the
// request. Until an atlas has arrived its requests wait, in order, and are answered from that
// atlas only; afterwards every request is answered inside the call. Found sprites are cached by
// name; a missing sprite is not (it is asked for again next time).
//
// The sprite handed to a callback belongs to the atlas, which lives as long as the locator.
class UIIconLocatorBundle {
 public:
  using SpriteCallback = std::function<void(const Bundle::SpriteRecord*)>;

  static constexpr const char* NameAtlas = "Assets/Atlases/ResourcesUI/ResourcesUI.spriteatlas";
  static constexpr const char* GamepadNameAtlas = "Assets/Atlases/GamepadAtlas/GamepadAtlas.spriteatlas";

  // Asks the provider for both atlases.
  explicit UIIconLocatorBundle(IBundleProvider& bundleProvider);

  void GetResourceIconAsync(Entities::Enums::EResourceType type, SpriteCallback callback);
  void GetResourceIconMiniAsync(Entities::Enums::EResourceType type, SpriteCallback callback);
  void GetResourceTapIconAsync(Entities::Enums::EResourceType type, SpriteCallback callback);
  void GetFlyingResourceIconAsync(Entities::Enums::EResourceEffectType type, int n, SpriteCallback callback);
  void GetFlyingResourceGoldIconAsync(Entities::Enums::EResourceEffectType type, int n, SpriteCallback callback);
  // A goal's icon name.
  void GetGoalIconAsync(const std::string& goalIcon, SpriteCallback callback);
  void GetIconToStringAsync(const std::string& name, SpriteCallback callback);
  void GetStandIconAsync(const std::string& name, SpriteCallback callback);
  // From the gamepad atlas: an action name followed by a device suffix.
  void GetGamepadIconAsync(const std::string& name, SpriteCallback callback);
  // The booster's or bonus's icon name (its type's name) followed by the suffix.
  void GetBoosterIconAsync(const std::string& boosterIcon, const std::string& suffix, SpriteCallback callback);
  void GetBonusIconAsync(const std::string& bonusIcon, const std::string& suffix, SpriteCallback callback);
  void GetWorkerIconAsync(const std::string& workerTypeName, SpriteCallback callback);
  // The hint type's text form ("Give, Down" for two flags); the ", " between flags is dropped.
  void GetHintIconAsync(const std::string& hintTypeText, SpriteCallback callback);
  // "Outline" + type name ("Red", "Green", "Gold") + thickness name ("Thin", "Fat", "Middle").
  void GetOutlineIconAsync(const std::string& outlineType, const std::string& thickness, SpriteCallback callback);
  void GetSpellIconAsync(const std::string& spellTypeName, const std::string& suffix, SpriteCallback callback);
  void GetSpellBackIconAsync(const std::string& spellTypeName, const std::string& suffix, SpriteCallback callback);

  bool HasAtlas() const { return _spriteAtlas != nullptr; }
  bool HasGamepadAtlas() const { return _gamepadSpriteAtlas != nullptr; }

 private:
  struct Request {
    std::string Name;
    SpriteCallback Callback;
    bool Gamepad = false;
  };
  using Cache = std::unordered_map<std::string, const Bundle::SpriteRecord*>;

  void Lookup(const std::string& name, SpriteCallback callback);
  void LookupGamepad(const std::string& name, SpriteCallback callback);
  static const Bundle::SpriteRecord* Find(const Bundle::SpriteAtlasData& atlas, Cache& cache, const std::string& name);
  void SaveAndCachedAtlas(std::shared_ptr<const Bundle::SpriteAtlasData> atlas);
  void SaveAndCachedGamepadAtlas(std::shared_ptr<const Bundle::SpriteAtlasData> atlas);
  void AnswerWaiting(bool gamepad);

  Cache _cachedSprites;
  Cache _cachedGamepadIcons;
  std::vector<Request> _requestQueue;
  std::shared_ptr<const Bundle::SpriteAtlasData> _spriteAtlas;
  std::shared_ptr<const Bundle::SpriteAtlasData> _gamepadSpriteAtlas;
  // Tells a late atlas answer whether the locator is still there.
  Engine::LifetimeGuard _lifetime;

 public:
  UIIconLocatorBundle(const UIIconLocatorBundle&) = delete;
  UIIconLocatorBundle& operator=(const UIIconLocatorBundle&) = delete;
};

// The resource type's name, as icons are named ("Food", "HardGem").
std::string ResourceTypeName(Entities::Enums::EResourceType type);

}  // namespace Game::Managers::PackManager
