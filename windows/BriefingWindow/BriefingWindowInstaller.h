#pragma once
#include "platform/core/SceneData.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::UI::Windows::BriefingWindow {

// Gives the briefing window bound by the window manager's installer its screen and its Play: a
// copy of BriefingWindowPrefab placed under the child "Windows" of the global canvas, and the
// window manager Play goes through. Runs after WindowManagerInstaller in the same scope.
class BriefingWindowInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab BriefingWindowPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };

  BriefingWindowInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "BriefingWindowPrefab" {"prefab": path}.
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::UI::Windows::BriefingWindow
