#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::UI {

// Stand-in until the spell bar is drawn: binds UISpellBar (also as IUISpellBar), whose mark is the
// scene object named "SpellBar".
class UISpellBarInstaller final : public DI::Installer {
 public:
  explicit UISpellBarInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::UI
