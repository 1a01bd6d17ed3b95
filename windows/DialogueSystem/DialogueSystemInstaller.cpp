/*
 * Loads the dialogue asset while the settings are read and binds it for the system later. Content
 * errors stop at ReadSettings, so InstallBindings works the same with an empty asset.
 */
#include "windows/DialogueSystem/DialogueSystemInstaller.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <string>

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "windows/DialogueSystem/DialogueSystem.h"

namespace Game::Systems::DialogueSystem {

DialogueSystemInstaller::Settings DialogueSystemInstaller::ReadSettings(const Engine::FieldReader& fields,
                                                                        Context::InstallContext& context) {
  Settings settings;
  const std::string path = fields.String("DialogueAsset");
  // An installer without an asset path is allowed: it gets no dialogues and nothing is logged.
  if (path.empty()) return settings;
  Engine::ILog& log = context.Engine.Log();
  // Parse throws on malformed content. The assignment happens only after it returns, so
  // settings.Asset stays empty after a failure, and every lookup then ends in DialogueNotFound.
  try {
    auto record = context.Engine.GetAssets().LoadRecord(path);
    if (!record) log.Error("The dialogue asset \"" + path + "\" is not in the packaged data");
    else settings.Asset = DialogueAsset::Parse(*record, path);
  } catch (const std::exception& e) {
    log.Error(std::string("The dialogue asset: ") + e.what());
  }
  return settings;
}

void DialogueSystemInstaller::InstallBindings(DI::Container& container) {
  // Limited to DialogueSystem, so other classes have to go through its lookup by id.
  container.Bind<DialogueAsset>().FromValue(_settings.Asset).WhenInjectedInto<DialogueSystem>();
  container.Bind<DialogueSystem>()
      .FromMethod([](DI::Resolver& r) { return std::make_unique<DialogueSystem>(r.Resolve<DialogueAsset>()); })
      .AsSingle();
}

}  // namespace Game::Systems::DialogueSystem
