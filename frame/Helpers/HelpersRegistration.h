#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

struct FramePlatform;

// The authored components of the shared helpers: "SpriteFader" and "ObjectDestroyerOnPlatform"
// (field "DestroyOnPlatforms", the platform flags as a number).
void RegisterHelpers(const FramePlatform& platform, Engine::ComponentRegistry& components);

}  // namespace Game
