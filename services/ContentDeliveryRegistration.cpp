/*
 * Registers a factory that reads the JSON settings into typed ones and passes them, with the
 * install context, to a new installer.
 */
#include "services/ContentDeliveryRegistration.h"

#include <memory>
#include <string>

#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "services/PackManager/PackManagerInstaller.h"

namespace Game {

void RegisterContentDelivery(Engine::ComponentRegistry&, Context::InstallerRegistry& installers) {
  // The name is the key that scene data must use, so the two have to change together. The lambda
  // captures nothing; all it needs arrives as arguments.
  installers.Register("PackManagerInstaller", [](const nlohmann::json& settings, Context::InstallContext& context) {
    using Managers::PackManager::PackManagerInstaller;
    Engine::FieldReader fields(settings, "installer PackManagerInstaller", nullptr, &context.Engine.GetAssets());
    return std::make_unique<PackManagerInstaller>(PackManagerInstaller::ReadSettings(fields), context);
  });
}

}  // namespace Game
