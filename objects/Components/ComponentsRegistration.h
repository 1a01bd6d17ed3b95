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

// The buildings' counters, worker icons and state icon, their installers, and the gamepad target frame.
void RegisterBuildingComponents(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                                Tween::TweenSystem& tweens);

}  // namespace Game
