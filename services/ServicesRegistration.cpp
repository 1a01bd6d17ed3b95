#include "services/ServicesRegistration.h"

#include <memory>
#include <string>

#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "services/Analytics/AnalyticsInstaller.h"
#include "services/NetworkTimeManager/NetworkTimeManagerInstaller.h"
#include "services/PackManager/PackManagerInstaller.h"
#include "services/ResourceGuard/ResourceGuardInstaller.h"
#include "services/SaveManager/SaveManagerInstaller.h"

namespace Game {

namespace {

using Context::InstallContext;
using Managers::NetworkTimeManager::NetworkTimeManagerInstaller;
using Managers::PackManager::PackManagerInstaller;
using Managers::ResourceGuard::ResourceGuardInstaller;
using Managers::SaveManager::SaveManagerInstaller;

// Installer settings are read like component fields, so an authoring error names the field.
Engine::FieldReader Reader(const nlohmann::json& settings, const char* installer, InstallContext& context) {
  return Engine::FieldReader(settings, std::string("installer ") + installer, nullptr, &context.Engine.GetAssets());
}

std::unique_ptr<DI::Installer> Saves(Storage::IPlayerPrefs* prefs, const nlohmann::json& settings,
                                     InstallContext& context) {
  if (!prefs) return std::make_unique<SaveManagerInstaller>();
  return std::make_unique<SaveManagerInstaller>(
      SaveManagerInstaller::ReadSettings(Reader(settings, "SaveManagerInstaller", context)), *prefs,
      context.Engine.Log());
}

std::unique_ptr<DI::Installer> Packs(bool delivery, const nlohmann::json& settings, InstallContext& context) {
  if (!delivery) return std::make_unique<PackManagerInstaller>();
  return std::make_unique<PackManagerInstaller>(
      PackManagerInstaller::ReadSettings(Reader(settings, "PackManagerInstaller", context)), context);
}

}  // namespace

void RegisterServices(const ServicesPlatform& platform, Context::InstallerRegistry& installers) {
  installers.Register("SaveManagerInstaller", [prefs = platform.Prefs](const nlohmann::json& s, InstallContext& c) {
    return Saves(prefs, s, c);
  });
  installers.Register("PackManagerInstaller", [delivery = platform.ContentDelivery](const nlohmann::json& s,
                                                                                     InstallContext& c) {
    return Packs(delivery, s, c);
  });
  installers.Register("AnalyticsInstaller", [](const nlohmann::json&, InstallContext&) -> std::unique_ptr<DI::Installer> {
    return std::make_unique<Analytics::AnalyticsInstaller>();
  });
  installers.Register("NetworkTimeManagerInstaller", [](const nlohmann::json& s, InstallContext& c) {
    return std::make_unique<NetworkTimeManagerInstaller>(
        NetworkTimeManagerInstaller::ReadSettings(Reader(s, "NetworkTimeManagerInstaller", c)), c);
  });
  installers.Register("ResourceGuardInstaller", [](const nlohmann::json&, InstallContext& c) {
    return std::make_unique<ResourceGuardInstaller>(c);
  });
}

}  // namespace Game
