/*
 * Gathers the rules' registrations into one call and offers a do-nothing installer for names whose
 * bindings are still to come. RegisterRules() only forwards to the parts, so a new part needs its
 * own call there or its installers stay unregistered.
 */
#include "rules/RulesRegistration.h"

#include <memory>

#include "platform/context/InstallerRegistry.h"
#include "platform/di/Installer.h"

namespace Game {

namespace {
class PendingInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container&) override {}
};
}  // namespace

void RegisterPending(Context::InstallerRegistry& installers, std::string name) {
  // The settings and the context are ignored; a fresh installer is made on each call and handed to
  // the caller.
  installers.Register(std::move(name), [](const nlohmann::json&, Context::InstallContext&) {
    return std::unique_ptr<DI::Installer>(std::make_unique<PendingInstaller>());
  });
}

void RegisterRules(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers) {
  RegisterLevelSettings(installers);
  RegisterLevelCompleted(installers);
  RegisterStock(installers);
  RegisterGoals(installers);
  RegisterTimer(installers);
  RegisterBuildings(installers);
  RegisterWallet(installers);
  RegisterPowers(installers);
  RegisterAchievements(components, installers);
  RegisterMarketAndRewards(installers);
  RegisterSpells(installers);
}

}  // namespace Game
