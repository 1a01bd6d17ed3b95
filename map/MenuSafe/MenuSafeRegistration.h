#pragma once

namespace Context {
class InstallerRegistry;
}
namespace Tween {
class TweenSystem;
}

namespace Game::UI::MenuSafe {

// The installers of the menu's coins, lives, life timer, restore buttons and chests.
void RegisterMenuSafe(Context::InstallerRegistry& installers, Tween::TweenSystem& tweens);

}  // namespace Game::UI::MenuSafe
