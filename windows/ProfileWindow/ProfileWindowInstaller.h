#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::ProfileWindow {

// Fills the profile window's own scope: the window made at once from its template under the global
// canvas's child "Windows", the row template under the id "ProfileInst", and the factory that builds
// each row in a scope of its own.
class ProfileWindowInstaller final : public WindowInstaller {
 public:
  static constexpr const char* RowTemplateId = "ProfileInst";

  ProfileWindowInstaller(Engine::Prefab prefab, Engine::Prefab rowPrefab, Engine::Engine& engine,
                         Tween::TweenSystem& tweens)
      : WindowInstaller(std::move(prefab), engine, tweens), _rowPrefab(std::move(rowPrefab)) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Engine::Prefab _rowPrefab;
};

}  // namespace Game::UI::Windows::ProfileWindow
