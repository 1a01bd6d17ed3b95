#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Entities::GameItem {

// The installer on a game item's template: binds the item's GameItemEntity (also as IGameItem),
// then adds and binds its tap handler. Kinds of item with other needs override either step.
class GameItemInstaller : public DI::Installer {
 public:
  explicit GameItemInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 protected:
  // The GameItemEntity on the installer's object, one instance.
  virtual void BindGameItem(DI::Container& container);
  // A new InputHandler on the installer's object, made at once.
  virtual void BindInputHandler(DI::Container& container);

  Context::InstallContext& _context;
};

}  // namespace Game::Entities::GameItem
