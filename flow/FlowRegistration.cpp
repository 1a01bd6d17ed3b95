#include "flow/FlowRegistration.h"

#include <memory>
#include <string>

#include "flow/GameManager/GameManagerInstaller.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace Game {

void RegisterFlow(Context::InstallerRegistry& installers) {
  installers.Register("GameManagerInstaller", [](const nlohmann::json& settings, Context::InstallContext& context) {
    using Managers::GameManager::GameManagerInstaller;
    Engine::FieldReader fields(settings, "installer GameManagerInstaller", nullptr, &context.Engine.GetAssets());
    return std::make_unique<GameManagerInstaller>(GameManagerInstaller::ReadSettings(fields), context);
  });
}

}  // namespace Game
