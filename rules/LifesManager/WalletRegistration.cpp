/*
 * Adds the installers for lives, coins and stars to the registry in one call, each under the name
 * of its class. Only names and types are tied together here; no bindings are made.
 */
#include "platform/context/InstallerRegistry.h"
#include "rules/CoinManager/CoinManagerInstaller.h"
#include "rules/LifesManager/LifesManagerInstaller.h"
#include "rules/RulesRegistration.h"
#include "rules/StarManager/StarManagerInstaller.h"

namespace Game {

void RegisterWallet(Context::InstallerRegistry& installers) {
  installers.Register<Managers::LifesManager::LifesManagerInstaller>("LifesManagerInstaller");
  installers.Register<Managers::CoinManager::CoinManagerInstaller>("CoinManagerInstaller");
  installers.Register<Managers::StarManager::StarManagerInstaller>("StarManagerInstaller");
}

}  // namespace Game
