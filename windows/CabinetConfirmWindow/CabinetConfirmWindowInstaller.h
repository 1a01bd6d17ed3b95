#pragma once
#include "windows/WindowManager/SceneWindowInstallerBase.h"

namespace Game::UI::Windows::CabinetConfirmWindow {

// Binds the cabinet's purchase question in the scope that holds CabinetManager: made at once from its
// template under the global canvas's child "Windows", and gone with that scope.
// Authored: "CabinetConfirmWindowPrefab".
class CabinetConfirmWindowInstaller final : public SceneWindowInstallerBase {
 public:
  using SceneWindowInstallerBase::SceneWindowInstallerBase;
  static Settings ReadSettings(const Engine::FieldReader& fields) { return ReadPrefab(fields, "CabinetConfirmWindowPrefab"); }
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::CabinetConfirmWindow
