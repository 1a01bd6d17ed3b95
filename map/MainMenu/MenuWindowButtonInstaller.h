#pragma once
#include <string>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::UI::Buttons {

// Binds, for the menu scene's life, a stand-in window button on the scene's button at the authored
// path ("Button": the root object's name, then "/"-separated children) for the authored "Window".
class MenuWindowButtonInstaller final : public DI::Installer {
 public:
  struct Settings {
    std::string Button;
    std::string Window;
    static const Engine::FieldTable<Settings>& Fields();
  };

  MenuWindowButtonInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  void InstallBindings(DI::Container& container) override;

  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::UI::Buttons
