#pragma once
#include "platform/di/Installer.h"

namespace Game::UI::InteractionBar {

// Stand-in until the interaction bars are drawn: binds InteractionBarManager (also as
// IInteractionBarManager), which keeps the factors the level rules hand it.
class InteractionBarInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::InteractionBar
