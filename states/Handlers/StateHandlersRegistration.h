#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

// Makes the six followers of a state's skeletal animation available to scene data:
// "SkeletonAnimationInteractHandler", "SkeletonAnimationRandomIdleHandler",
// "SkeletonAnimationWorkerProducingHandler", "SkeletonAnimationProducingHandler",
// "SkeletonAnimationAndSpriteProducingHandler" and "SkeletonAnimationWhileProducingHandler".
void RegisterStateHandlers(Engine::ComponentRegistry& components);

}  // namespace Game
