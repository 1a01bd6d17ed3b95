#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::UI::Cabinet {

// The cabinet scene's own binding: the object builder its header makes the purchase effect with.
class CabinetScreenInstaller final : public DI::Installer {
 public:
  explicit CabinetScreenInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::UI::Cabinet
