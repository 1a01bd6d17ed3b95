#pragma once

namespace Engine {
class ComponentRegistry;
class World;
}

namespace StateMachine {

class FsmLibrary;

// Makes "Fsm" available to scene data. Authored field: graph (the name of a graph of `library`). A
// missing or refused graph (or an action of it that the library's action types refuse) is an error
// naming the file, the object and the field. The machines find their object parameters in `world`.
// `library` and `world` must outlive the registry's use.
void RegisterComponents(Engine::ComponentRegistry& registry, FsmLibrary& library, Engine::World& world);

}  // namespace StateMachine
