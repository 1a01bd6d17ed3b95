#pragma once
#include <vector>

#include "kernel/BoosterManager/BoosterPlayerSettings.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::BoosterManager {

// One authored pair: the record of a new profile and the rules of the kind.
struct BoosterSettings {
  BoosterPlayerSettings PlayerSettings;
  BoosterBalanceSettings BalanceSettings;
  void AssociateType() { BalanceSettings.Type = PlayerSettings.Type; }
};

// Declares the booster signals (and UpdateBonusSignal, which the booster step fires for the whole
// game) and binds BoosterManager and BoosterHandler, made when the scope is built.
class BoosterManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    std::vector<::Game::Managers::BoosterManager::BoosterSettings> BoosterSettings;
  };
  BoosterManagerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  // Authored fields: "BoosterSettings" [{"PlayerSettings": {"Type", "CountBooster"}, "BalanceSettings":
  // {"UnlockLevel"}}], types by name.
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

// The level scene's booster applying: declares FXUpgradeBuildingSignal and binds BoosterSceneHandler
// with the start pack and the acceleration factor.
class BoosterSceneHandlerInstaller final : public DI::Installer {
 public:
  struct Settings {
    std::vector<Entities::ResourceStack> StartPack;
    float AccelerationMultiplier = 1.5f;
  };
  BoosterSceneHandlerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  // Authored fields: "BoosterSettings" {"StartPack": [{"ResourceType", "ResourceCount", "EffectType"}],
  // "AccelerationMultiplier"}.
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::BoosterManager
