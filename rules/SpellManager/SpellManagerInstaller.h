#pragma once
#include <vector>

#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"
#include "rules/SpellManager/Spell.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::SpellManager {

// The level scene's spells: declares the spell signals and binds SpellManager with the authored
// balance records and refill rate, its handlers and the spell sounds, each made when the scope is
// built.
class SpellManagerInstaller final : public DI::Installer {
 public:
  struct InstallerSettings {
    std::vector<::Game::Managers::SpellManager::SpellBalanceSettings> SpellBalanceSettings;
    float PointPerSecond = 0.5f;
    // The spell buttons' effects: when a spell turns ready, and while it works.
    Engine::Prefab AviabilitySpellEffect;
    Engine::Prefab ApplyingSpellEffect;
  };
  SpellManagerInstaller(InstallerSettings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  // Authored fields: "SpellBalanceSettings" [{"SpellType", "Time", "FloatValue0"}], "PointPerSecond",
  // "AviabilitySpellEffect" and "ApplyingSpellEffect" (bound under those ids).
  static InstallerSettings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  InstallerSettings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::SpellManager
