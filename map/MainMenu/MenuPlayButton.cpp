#include "map/MainMenu/MenuPlayButton.h"

#include "map/MainMenu/LevelLauncher.h"
#include "platform/ui/Button.h"

namespace Game::UI::Buttons {

MenuPlayButton::MenuPlayButton(::UI::Button& button, LevelLauncher& launcher)
    : _launcher(launcher), _click(button.AddListener([this] { OnPlayButton(); })) {}

// A level missing from the device leaves the press without effect, as the map's play button does.
void MenuPlayButton::OnPlayButton() { _launcher.Start(Level); }

}  // namespace Game::UI::Buttons
