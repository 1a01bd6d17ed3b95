#pragma once
#include <string>

#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace Engine {
class Engine;
}

namespace Game::UI::Windows::ProfileWindow {

// Fills one row's scope: the display name handed to the row, and the row made from its template
// under the profile window's "Window/List/Viewport/ProfilesContent".
class ProfileInstaller final : public DI::Installer {
 public:
  static constexpr const char* ContentPath = "Window/List/Viewport/ProfilesContent";

  ProfileInstaller(std::string displayName, Engine::Prefab rowTemplate, Engine::Engine& engine)
      : _displayName(std::move(displayName)), _rowTemplate(std::move(rowTemplate)), _engine(engine) {}
  void InstallBindings(DI::Container& container) override;

 private:
  std::string _displayName;
  Engine::Prefab _rowTemplate;
  Engine::Engine& _engine;
};

}  // namespace Game::UI::Windows::ProfileWindow
