#pragma once
#include <string>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Managers::SceneManager {

// Declares SceneUnloadSignal and binds the switch commands, their steps and SceneManager, which
// is built when the scope is (it loads the kernel scene on initialisation).
class SceneManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    // The scene loaded under every other scene when the manager starts.
    std::string KernelScene = "kernel";
    static const Engine::FieldTable<Settings>& Fields();
  };

  SceneManagerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  void InstallBindings(DI::Container& container) override;

  // Authored field: "KernelScene" (a scene name).
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::SceneManager
