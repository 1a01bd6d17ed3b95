#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Entities::Interactable::States {

// What the objects demo scene needs of the game around it, where it runs on its own: a game state
// that stays in Gameplay (with its GameStateChangedSignal), a pause flag that nothing sets, and the
// bars' signals, and the common bundle with the balance assets and the icons, each only when no
// scope above brings them.
class ObjectsDemoInstaller final : public DI::Installer {
 public:
  explicit ObjectsDemoInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Entities::Interactable::States
