#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/di/IDisposable.h"
#include "platform/di/ITickable.h"

namespace Engine {
class IPackagedData;
}
namespace Render {
class IImageDecoder;
}

namespace Game::UI {

// An operation this locator does not serve.
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The icons from picture files packaged with the game, by folder: "Icons/Resources/Food" is the
// packaged "Icons/Resources/Food.png". Each request loads anew and is answered at the next tick;
// once disposed, loads still under way finish without calling back. The game binds the atlas
// locator of the common bundle instead.
class UIIconLocatorResource final : public IUIIconLocator, public DI::ITickable, public DI::IDisposable {
 public:
  UIIconLocatorResource(const Engine::IPackagedData& data, const Render::IImageDecoder& decoder)
      : _data(data), _decoder(decoder) {}

  void GetResourceIconAsync(Entities::Enums::EResourceType type, SpriteCallback callback) override;
  void GetGoalIconAsync(const Managers::GoalManager::IGoal& goal, SpriteCallback callback) override;
  void GetGoalIconAsync(const std::string& goalIcon, SpriteCallback callback) override;
  void GetBoosterIconAsync(const Managers::BoosterManager::IBooster& booster, const std::string& suffix,
                           SpriteCallback callback) override;
  void GetGamepadIconAsync(const std::string& icon, SpriteCallback callback) override;
  void GetBonusIconAsync(const Managers::BonusManager::IBonus& bonus, const std::string& suffix,
                         SpriteCallback callback) override;
  void GetWorkerIconAsync(Entities::Enums::EWorkerType type, SpriteCallback callback) override;
  void GetIconToStringAsync(const std::string& name, SpriteCallback callback) override;
  void GetHintIconAsync(UIHintType type, SpriteCallback callback) override;
  void GetFlyingResourceIconAsync(Entities::Enums::EResourceEffectType type, int number,
                                  SpriteCallback callback) override;
  // Not served: each throws NotImplementedError and never calls back.
  void GetFlyingResourceGoldIconAsync(Entities::Enums::EResourceEffectType type, int number,
                                      SpriteCallback callback) override;
  void GetResourceIconMiniAsync(Entities::Enums::EResourceType type, SpriteCallback callback) override;
  void GetResourceTapIconAsync(Entities::Enums::EResourceType type, SpriteCallback callback) override;
  void GetOutlineIconAsync(Effects::EOutlineType type, Effects::EOutlineThickness thickness,
                           SpriteCallback callback) override;
  void GetSpellIconAsync(Managers::SpellManager::ESpellType type, const std::string& suffix,
                         SpriteCallback callback) override;
  void GetSpellBackIconAsync(Managers::SpellManager::ESpellType type, const std::string& suffix,
                             SpriteCallback callback) override;
  void GetStandIconAsync(const std::string& standIcon, SpriteCallback callback);

  // Finishes the loads started before this tick.
  void Tick() override;
  void Dispose() override { _disposed = true; }
  bool IsDisposed() const { return _disposed; }
  std::size_t Pending() const { return _pending.size(); }

 private:
  struct Load {
    std::string Path;
    SpriteCallback Callback;
  };
  void Start(std::string path, SpriteCallback callback);
  std::shared_ptr<const Render::Sprite> LoadSprite(const std::string& path) const;

  const Engine::IPackagedData& _data;
  const Render::IImageDecoder& _decoder;
  std::vector<Load> _pending;
  bool _disposed = false;
};

}  // namespace Game::UI
