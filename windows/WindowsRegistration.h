#pragma once

namespace Context {
class InstallerRegistry;
}
namespace Engine {
class ComponentRegistry;
}
namespace Tween {
class TweenSystem;
}

namespace Game {

// Makes the windows' installers available to scene data by name ("WindowManagerInstaller"), and
// the components their templates carry ("ButtonScaleAnimationComponent", "OpenAnimationComponent",
// "BrifingGoals", "BrifingGoalSlot", "BoosterTutorial", the notices the global canvas carries,
// "ComingSoonWindow" and "UpdateWindow", and the rate prompt's "RateStarButton"). Call once, after the lower subsystems'
// registrations; the tweens must outlive both registries.
void RegisterWindows(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                     Tween::TweenSystem& tweens);

}  // namespace Game
