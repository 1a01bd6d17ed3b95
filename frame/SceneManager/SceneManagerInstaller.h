#pragma once
#include <string>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Managers::SceneManager {

// Declares SceneUnloadSignal and binds the switch commands, their steps and SceneManager, which
// is built when the scope is (it loads the kernel scene on initialisation).
class SceneManagerInstaller final : public DI::Installer {
 public:
  SceneManagerInstaller(std::string kernelScene, Context::InstallContext& context)
      : _kernelScene(std::move(kernelScene)), _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  std::string _kernelScene;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::SceneManager
