#pragma once

namespace DI {
class Container;
}

namespace Game::UI {

struct HudPart;

// Declares UIGamePauseButtonToggleSignal and puts UIGamePauseButton on
// "VerticalScalarCanvas/Safe/PauseButton", at once, with the first button on that node or below it.
// A node without a button gets no pause button: the error names the template, and the level goes on.
void InstallGamePauseButton(const HudPart& part, DI::Container& container);

}  // namespace Game::UI
