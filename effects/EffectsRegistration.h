#pragma once

namespace Context {
class InstallerRegistry;
}
namespace Engine {
class ComponentRegistry;
class ITime;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}

namespace Game {

// Makes the effects' installers available to scene data by name ("EffectsInstaller",
// "ProjectEffectsInstaller") and their
// components to templates ("FXPlayable", "LoopFXPlayable", "FXDroppableResource",
// "FXFloatingResource", "FXNegativeFloatingResource", "FXTaskMarkerFailed", "FXArrow", "FXPathDot",
// "FXHammer", "FXBonusSlotEffect", "FXOutline", "FXDust", "FXFlyingGoal", "FXDroppableItem",
// "FXChestItem", "FXCoin"). Call once, after the states' registration.
void RegisterEffects(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                     const Engine::ITime& time, Tween::TweenSystem& tweens);

}  // namespace Game
