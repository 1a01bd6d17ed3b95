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

// Makes the level's decorations ("MapEntity", "Bubble", "Plant", "Pterodactyl", "ParticleWave",
// "PortalZone", "RevivingPlant"), their installers and the small animators and skeleton helpers
// ("AutoDestroyParticle", "FishAnimator", "ForwardItemAnimator", "NameplateAnimator",
// "SkeletonAnimationDelay", "SkeletonAnimationOffset") available to scene data.
void RegisterEnvironment(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                         Tween::TweenSystem& tweens);

}  // namespace Game
