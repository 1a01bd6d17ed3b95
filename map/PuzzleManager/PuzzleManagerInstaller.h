#pragma once
#include "platform/di/Installer.h"

namespace Game::Managers::PuzzleManager {

// The application scope's jigsaw records: binds PuzzleManager (also as IPuzzleManager).
class PuzzleManagerInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::Managers::PuzzleManager
