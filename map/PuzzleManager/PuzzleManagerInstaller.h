#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Managers::PuzzleManager {

// The application scope's jigsaw records: binds PuzzleManager (also as IPuzzleManager), made when
// the scope is built.
class PuzzleManagerInstaller final : public DI::Installer {
 public:
  explicit PuzzleManagerInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::PuzzleManager
