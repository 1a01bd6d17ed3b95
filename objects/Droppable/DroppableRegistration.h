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

// The objects that take dragged workers, the select objects beside their hidden spots, and their
// installers, by their authored names.
void RegisterDroppableObjects(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                              Tween::TweenSystem& tweens);

}  // namespace Game
