#pragma once

namespace Context {
class InstallerRegistry;
}
namespace Engine {
class ComponentRegistry;
class Engine;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}

namespace Game {

// Makes the HUD's installers available to scene data by name ("UIGlobalCanvasInstaller",
// "UIGameCanvasInstaller", "GoalAttentionManagerInstaller", the bar kinds' installers ("TapableBarInstaller", ...,
// "CooldownBarInstaller", "InteractionBarInstaller"), the level number, gamepad glyph and booster row
// installers, and the components its templates carry ("UIClock", "CanvasAligner", "GoalAttentionIcon",
// "CancelButton", the status labels). Call once, after the lower subsystems'
// registrations; the engine and the tweens must outlive both registries.
void RegisterHud(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                 Engine::Engine& engine, Tween::TweenSystem& tweens);

}  // namespace Game
