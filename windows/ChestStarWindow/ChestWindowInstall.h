#pragma once
#include <string>

#include "platform/core/SceneDataFwd.h"

namespace Context {
struct InstallContext;
}
namespace DI {
class Container;
}
namespace Tween {
class TweenSystem;
}

namespace Game::UI::Windows::ChestStarWindow {

class ChestWindow;

// How a chest window is made for a scene: a copy of `prefab` under the global canvas's child
// "Windows", built over the scene's economy, registered at once and gone with the scene's scope
// (after paying the coins still flying). `TWindow` is bound under its own type.
template <typename TWindow>
void BindChestWindow(DI::Container& container, const Engine::Prefab& prefab, const std::string& what,
                     Context::InstallContext& context, Tween::TweenSystem& tweens);

}  // namespace Game::UI::Windows::ChestStarWindow
