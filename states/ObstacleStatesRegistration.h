#pragma once

namespace Engine {
class ComponentRegistry;
class ITime;
}  // namespace Engine

namespace Game {

// The tap, scripted, moving, cooldown and restorable states, and the respawned object's facade, by
// their authored names.
void RegisterObstacleStates(Engine::ComponentRegistry& components, const Engine::ITime& time);

}  // namespace Game
