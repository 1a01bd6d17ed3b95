#pragma once
#include <functional>

namespace Game::UI::Windows::CreateProfileWindow {

struct CreateProfileWindowParams {
  bool IsDeleteDefaultProfile = false;  // remove the profile "Player" once the new one exists
  bool IsHiddenClose = false;           // hide the cancel button
  std::function<void()> Success;        // run after the profile was created
};

}  // namespace Game::UI::Windows::CreateProfileWindow
