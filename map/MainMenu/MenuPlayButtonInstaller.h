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

// Binds, for the menu scene's life, the level launcher and the stand-in play button on the scene's
// button at the authored path ("PlayButton": the root object's name, then "/"-separated children).
class MenuPlayButtonInstaller final : public DI::Installer {
 public:
  struct Settings {
    std::string PlayButton;
    static const Engine::FieldTable<Settings>& Fields();
  };

  MenuPlayButtonInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  void InstallBindings(DI::Container& container) override;

  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::UI::Buttons
