#pragma once
#include <functional>
#include <memory>
#include <string>

#include "kernel/FXOutline/EOutlineType.h"
#include "kernel/Interfaces/EWorkerType.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/SpellManager/ESpellType.h"
#include "kernel/UIHint/UIHintType.h"

namespace Render {
class Sprite;
}
namespace Game::Managers::BonusManager {
class IBonus;
}
namespace Game::Managers::BoosterManager {
class IBooster;
}
namespace Game::Managers::GoalManager {
class IGoal;
}

namespace Game::UI {

// The one way the HUD, the effects, the windows and the menus get the pictures of resources,
// goals, boosters, bonuses, workers, hints, outlines, spells and gamepad buttons. Callers pass what
// they show; the locator names the sprite. Each request calls back at most once, with the sprite or
// with null when there is none of that name, inside the call or later on the main thread.
class IUIIconLocator {
 public:
  using SpriteCallback = std::function<void(std::shared_ptr<const Render::Sprite>)>;

  virtual ~IUIIconLocator() = default;

  virtual void GetResourceIconAsync(Entities::Enums::EResourceType type, SpriteCallback callback) = 0;
  virtual void GetGoalIconAsync(const Managers::GoalManager::IGoal& goal, SpriteCallback callback) = 0;
  virtual void GetGoalIconAsync(const std::string& goalIcon, SpriteCallback callback) = 0;
  virtual void GetBoosterIconAsync(const Managers::BoosterManager::IBooster& booster, const std::string& suffix,
                                   SpriteCallback callback) = 0;
  // An action name followed by the device's suffix ("_XBOX", "_PS", "_NINTENDO").
  virtual void GetGamepadIconAsync(const std::string& icon, SpriteCallback callback) = 0;
  virtual void GetBonusIconAsync(const Managers::BonusManager::IBonus& bonus, const std::string& suffix,
                                 SpriteCallback callback) = 0;
  virtual void GetWorkerIconAsync(Entities::Enums::EWorkerType type, SpriteCallback callback) = 0;
  // A picture by its own name.
  virtual void GetIconToStringAsync(const std::string& name, SpriteCallback callback) = 0;
  virtual void GetHintIconAsync(UIHintType type, SpriteCallback callback) = 0;
  // The flying resource icons, numbered by how many fly.
  virtual void GetFlyingResourceIconAsync(Entities::Enums::EResourceEffectType type, int number,
                                          SpriteCallback callback) = 0;
  virtual void GetFlyingResourceGoldIconAsync(Entities::Enums::EResourceEffectType type, int number,
                                              SpriteCallback callback) = 0;
  virtual void GetResourceIconMiniAsync(Entities::Enums::EResourceType type, SpriteCallback callback) = 0;
  virtual void GetResourceTapIconAsync(Entities::Enums::EResourceType type, SpriteCallback callback) = 0;
  virtual void GetOutlineIconAsync(Effects::EOutlineType type, Effects::EOutlineThickness thickness,
                                   SpriteCallback callback) = 0;
  virtual void GetSpellIconAsync(Managers::SpellManager::ESpellType type, const std::string& suffix,
                                 SpriteCallback callback) = 0;
  virtual void GetSpellBackIconAsync(Managers::SpellManager::ESpellType type, const std::string& suffix,
                                     SpriteCallback callback) = 0;
};

}  // namespace Game::UI
