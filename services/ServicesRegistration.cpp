/*
 * Fills the installer registry so that scene data can ask for a service by its string name. Three
 * names get a factory function from the helpers above RegisterServices, because what they build
 * depends on a value in the platform struct; the others are registered by type alone. Those
 * factories capture that value when they are registered and use it later, when the registry runs
 * them with the record's settings and the install context.
 */
#include "services/ServicesRegistration.h"

#include <memory>

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "services/Analytics/AnalyticsInstaller.h"
#include "services/Analytics/AnalyticsLevelContextInstaller.h"
#include "services/Analytics/SocialKitInstaller.h"
#include "services/NetworkTimeManager/NetworkTimeManagerInstaller.h"
#include "services/PackManager/PackManagerInstaller.h"
#include "services/PromoServiceManager/PromoServiceManagerInstaller.h"
#include "services/ResourceGuard/ResourceGuardInstaller.h"
#include "services/SaveManager/SaveManagerInstaller.h"
#include "services/SocialPlatform/SocialPlatformInstaller.h"

namespace Game {

namespace {

using Context::InstallContext;
using Context::InstallerRegistry;
using Managers::NetworkTimeManager::NetworkTimeManagerInstaller;
using Managers::PackManager::PackManagerInstaller;
using Managers::PromoServiceManager::PromoServiceManagerInstaller;
using Managers::ResourceGuard::ResourceGuardInstaller;
using Managers::SaveManager::SaveManagerInstaller;

// Both choices are the program's: without preferences (or without delivery) the installer binds
// its stand-in, and the authored record is not read.
InstallerRegistry::Factory Saves(Storage::IPlayerPrefs* prefs) {
  // The return type is spelled out because the two branches make different pointer types, and a
  // lambda that deduces its type needs the same one from each return.
  return [prefs](const nlohmann::json& settings, InstallContext& context) -> std::unique_ptr<DI::Installer> {
    if (!prefs) return std::make_unique<SaveManagerInstaller>();
    return InstallerRegistry::Build<SaveManagerInstaller>("SaveManagerInstaller", settings, context, *prefs,
                                                          context.Engine.Log());
  };
}

InstallerRegistry::Factory Packs(bool delivery) {
  return [delivery](const nlohmann::json& settings, InstallContext& context) -> std::unique_ptr<DI::Installer> {
    if (!delivery) return std::make_unique<PackManagerInstaller>();
    return InstallerRegistry::Build<PackManagerInstaller>("PackManagerInstaller", settings, context);
  };
}

// The feed's date is kept beside the saves, in the same preferences (none: it is not kept).
InstallerRegistry::Factory Promo(Storage::IPlayerPrefs* prefs) {
  return [prefs](const nlohmann::json& settings, InstallContext& context) -> std::unique_ptr<DI::Installer> {
    // Unlike the two factories above, this one has no branch for a missing platform value: the
    // settings are read either way, and a null `prefs` is handed on for the installer to deal
    // with.
    return std::make_unique<PromoServiceManagerInstaller>(
        PromoServiceManagerInstaller::ReadSettings(
            InstallerRegistry::SettingsReader(settings, "PromoServiceManagerInstaller", context)),
        context, prefs);
  };
}

}  // namespace

void RegisterServices(const ServicesPlatform& platform, Context::InstallerRegistry& installers) {
  // The platform values are read here once, so changing the struct afterwards does not reach the
  // factories. The names are repeated inside the three factory functions, and a rename has to
  // change both places.
  installers.Register("SaveManagerInstaller", Saves(platform.Prefs));
  installers.Register("PackManagerInstaller", Packs(platform.ContentDelivery));
  installers.Register<Analytics::AnalyticsInstaller>("AnalyticsInstaller");
  installers.Register<Analytics::SocialKitInstaller>("SocialKitInstaller");
  installers.Register<Analytics::AnalyticsLevelContextInstaller>("AnalyticsLevelContextInstaller");
  installers.Register("PromoServiceManagerInstaller", Promo(platform.Prefs));
  installers.Register<NetworkTimeManagerInstaller>("NetworkTimeManagerInstaller");
  installers.Register<ResourceGuardInstaller>("ResourceGuardInstaller");
  installers.Register<Managers::SocialPlatform::SocialPlatformInstaller>("SocialPlatformInstaller");
}

}  // namespace Game
