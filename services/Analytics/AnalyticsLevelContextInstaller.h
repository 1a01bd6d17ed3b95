#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Analytics {

// Part of a level scene's composition: binds AnalyticsLevelContext and the two level quit handlers,
// each once, made when the level's scope is built. The scope must declare the task and
// interactable signals.
class AnalyticsLevelContextInstaller final : public DI::Installer {
 public:
  explicit AnalyticsLevelContextInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Analytics
