#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace StateMachine {

class FsmLibrary;

// Makes "Fsm" available to scene data. Authored field: graph (the name of a graph of `library`). A
// missing or refused graph is an error naming the file, the object and the field. `library` must
// outlive the registry's use.
void RegisterComponents(Engine::ComponentRegistry& registry, FsmLibrary& library);

}  // namespace StateMachine
