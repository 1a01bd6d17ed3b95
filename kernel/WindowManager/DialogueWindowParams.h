#pragma once
#include <functional>
#include <string>

namespace Game::UI::Windows::DialogueWindow {

// What the dialogue window is opened with: the dialogue to play, and what to run once it has closed.
struct DialogueWindowParams {
  std::string Id;
  std::function<void()> Callback;  // may be empty
};

}  // namespace Game::UI::Windows::DialogueWindow
