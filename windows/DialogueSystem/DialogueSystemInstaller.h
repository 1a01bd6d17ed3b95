#pragma once
#include "platform/di/Installer.h"
#include "windows/DialogueSystem/DialogueAsset.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Systems::DialogueSystem {

// Binds the authored dialogues for DialogueSystem only, and DialogueSystem, made on first use.
// Authored: "DialogueAsset", the packaged path of the asset ("dialogues/dialogues.json"). A missing or
// unreadable asset is logged and leaves no dialogue to play.
class DialogueSystemInstaller final : public DI::Installer {
 public:
  struct Settings {
    DialogueAsset Asset;
  };

  explicit DialogueSystemInstaller(Settings settings) : _settings(std::move(settings)) {}
  static Settings ReadSettings(const Engine::FieldReader& fields, Context::InstallContext& context);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
};

}  // namespace Game::Systems::DialogueSystem
