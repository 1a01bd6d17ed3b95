/*
 * Connects the installer's name in authored data to code that builds it. The registered function
 * runs later, once for each installer asked for, and reads that installer's own settings then.
 */
#include "services/SaveManager/SaveRegistration.h"

#include <memory>
#include <string>

#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "services/SaveManager/SaveManagerInstaller.h"

namespace Game {

void RegisterSaveServices(Context::InstallerRegistry& installers, Storage::IPlayerPrefs& prefs) {
  // The preferences are captured by reference and used long after this call returns.
  installers.Register("SaveManagerInstaller",
                      [&prefs](const nlohmann::json& settings, Context::InstallContext& context) {
                        using Managers::SaveManager::SaveManagerInstaller;
                        // The text given here identifies the record being read.
                        Engine::FieldReader fields(settings, "installer SaveManagerInstaller", nullptr,
                                                   &context.Engine.GetAssets());
                        return std::make_unique<SaveManagerInstaller>(SaveManagerInstaller::ReadSettings(fields),
                                                                      prefs, context.Engine.Log());
                      });
}

}  // namespace Game
