#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::DialogueWindow {

// Fills the dialogue window's own scope: the window made at once from its template under the
// global canvas's child "Windows", its bubble (the DialogueText in the template) for the window
// only, the portraits "LeftCharacter" and "RightCharacter" and the "Background", and whichever of
// "NextButton", "NextOnTextButton" and "CloseButton" the template has. A template without the
// pictures or the bubble stops the boot naming the part.
class DialogueWindowInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::DialogueWindow
