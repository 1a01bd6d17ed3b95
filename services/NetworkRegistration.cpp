/*
 * Ties the installer names used in scene data to factories that build the installers. Settings are
 * parsed inside the factory call, before the installer is constructed, so an installer never
 * exists with half-read settings.
 */
#include "services/NetworkRegistration.h"

#include <memory>
#include <string>

#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "services/NetworkTimeManager/NetworkTimeManagerInstaller.h"
#include "services/ResourceGuard/ResourceGuardInstaller.h"

namespace Game {

namespace {

// Installer settings are read like component fields, so an authoring error names the field.
Engine::FieldReader Reader(const nlohmann::json& settings, const char* installer, Context::InstallContext& context) {
  // The second argument is the label the reader gets for its source, for example "installer
  // NetworkTimeManagerInstaller".
  return Engine::FieldReader(settings, std::string("installer ") + installer, nullptr, &context.Engine.GetAssets());
}

}  // namespace

void RegisterNetworkServices(Context::InstallerRegistry& installers) {
  installers.Register("NetworkTimeManagerInstaller", [](const nlohmann::json& settings, Context::InstallContext& context) {
    using Managers::NetworkTimeManager::NetworkTimeManagerInstaller;
    return std::make_unique<NetworkTimeManagerInstaller>(
        NetworkTimeManagerInstaller::ReadSettings(Reader(settings, "NetworkTimeManagerInstaller", context)), context);
  });
  // This installer has no authored fields, so whatever the scene puts in its settings is ignored.
  installers.Register("ResourceGuardInstaller", [](const nlohmann::json&, Context::InstallContext& context) {
    return std::make_unique<Managers::ResourceGuard::ResourceGuardInstaller>(context);
  });
}

}  // namespace Game
