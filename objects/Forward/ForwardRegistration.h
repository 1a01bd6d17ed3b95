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

// The one-way obstacles by their authored names, and the moving enemy's installer.
void RegisterForwardObjects(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                            Tween::TweenSystem& tweens);

}  // namespace Game
