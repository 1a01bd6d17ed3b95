#pragma once

namespace DI {
class Container;
}

namespace Game::UI {
struct HudPart;
}

namespace Game::UI::RecArrows {

// The guide: declares the walkthrough's three signals (outside Dalvo builds, where no one has yet)
// and puts TutorialRecArrowManager on "RecArrows" and
// LevelRecButton on "VerticalScalarCanvas/Safe/GuideButton", at once. A template without one of those
// nodes goes without that part: the error names the template, and the level goes on.
void InstallRecArrows(const HudPart& part, DI::Container& container);

}  // namespace Game::UI::RecArrows
