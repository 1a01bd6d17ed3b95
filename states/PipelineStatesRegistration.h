#pragma once

namespace Engine {
class ComponentRegistry;
class ITime;
}  // namespace Engine

namespace Game {

// The states that write their workers' queues themselves (producers a worker goes into, the
// several-worker and big-object sites, the dropped-worker states) and the small special states
// (totem, worker house, dinosaur), by their authored names.
void RegisterPipelineStates(Engine::ComponentRegistry& components, const Engine::ITime& time);

}  // namespace Game
