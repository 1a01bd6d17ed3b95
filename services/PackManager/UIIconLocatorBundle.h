#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/LifetimeGuard.h"

namespace Render {
class SpriteAtlas;
}

namespace Game::Managers::PackManager {

class IBundleProvider;

// The game's icon locator: icons from two atlases of the common bundle (the interface atlas and the
// gamepad glyphs), by a sprite name built from the request. Until an atlas has arrived its
// requests wait, in order, and are answered from that atlas only; afterwards every request is
// answered inside the call. Found sprites are cached by name; a missing sprite is not (it is asked
// for again next time).
class UIIconLocatorBundle final : public UI::IUIIconLocator {
 public:
  static constexpr const char* NameAtlas = "Assets/Atlases/ResourcesUI/ResourcesUI.spriteatlas";
  static constexpr const char* GamepadNameAtlas = "Assets/Atlases/GamepadAtlas/GamepadAtlas.spriteatlas";

  // Asks the provider for both atlases.
  explicit UIIconLocatorBundle(IBundleProvider& bundleProvider);
  ~UIIconLocatorBundle() override;
  UIIconLocatorBundle(const UIIconLocatorBundle&) = delete;
  UIIconLocatorBundle& operator=(const UIIconLocatorBundle&) = delete;

  void GetResourceIconAsync(Entities::Enums::EResourceType type, SpriteCallback callback) override;
  void GetGoalIconAsync(const GoalManager::IGoal& goal, SpriteCallback callback) override;
  void GetGoalIconAsync(const std::string& goalIcon, SpriteCallback callback) override;
  void GetBoosterIconAsync(const BoosterManager::IBooster& booster, const std::string& suffix,
                           SpriteCallback callback) override;
  void GetGamepadIconAsync(const std::string& icon, SpriteCallback callback) override;
  void GetBonusIconAsync(const BonusManager::IBonus& bonus, const std::string& suffix,
                         SpriteCallback callback) override;
  void GetWorkerIconAsync(Entities::Enums::EWorkerType type, SpriteCallback callback) override;
  void GetIconToStringAsync(const std::string& name, SpriteCallback callback) override;
  void GetHintIconAsync(UI::UIHintType type, SpriteCallback callback) override;
  void GetFlyingResourceIconAsync(Entities::Enums::EResourceEffectType type, int number,
                                  SpriteCallback callback) override;
  void GetFlyingResourceGoldIconAsync(Entities::Enums::EResourceEffectType type, int number,
                                      SpriteCallback callback) override;
  void GetResourceIconMiniAsync(Entities::Enums::EResourceType type, SpriteCallback callback) override;
  void GetResourceTapIconAsync(Entities::Enums::EResourceType type, SpriteCallback callback) override;
  void GetOutlineIconAsync(Effects::EOutlineType type, Effects::EOutlineThickness thickness,
                           SpriteCallback callback) override;
  void GetSpellIconAsync(SpellManager::ESpellType type, const std::string& suffix, SpriteCallback callback) override;
  void GetSpellBackIconAsync(SpellManager::ESpellType type, const std::string& suffix,
                             SpriteCallback callback) override;
  // The map's stand pictures, by name, from the interface atlas.
  void GetStandIconAsync(const std::string& name, SpriteCallback callback);

  bool HasAtlas() const { return _spriteAtlas != nullptr; }
  bool HasGamepadAtlas() const { return _gamepadSpriteAtlas != nullptr; }

 private:
  using Sprite = std::shared_ptr<const Render::Sprite>;
  struct Request {
    std::string Name;
    SpriteCallback Callback;
    bool Gamepad = false;
  };
  using Cache = std::unordered_map<std::string, Sprite>;

  void Lookup(const std::string& name, SpriteCallback callback);
  void LookupGamepad(const std::string& name, SpriteCallback callback);
  static Sprite Find(const Render::SpriteAtlas& atlas, Cache& cache, const std::string& name);
  void SaveAndCachedAtlas(std::shared_ptr<const Render::SpriteAtlas> atlas);
  void SaveAndCachedGamepadAtlas(std::shared_ptr<const Render::SpriteAtlas> atlas);
  void AnswerWaiting(bool gamepad);

  Cache _cachedSprites;
  Cache _cachedGamepadIcons;
  std::vector<Request> _requestQueue;
  std::shared_ptr<const Render::SpriteAtlas> _spriteAtlas;
  std::shared_ptr<const Render::SpriteAtlas> _gamepadSpriteAtlas;
  // Tells a late atlas answer whether the locator is still there.
  Engine::LifetimeGuard _lifetime;
};

}  // namespace Game::Managers::PackManager
