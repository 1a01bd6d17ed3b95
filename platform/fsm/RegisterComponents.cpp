/*
 * Registers the "Fsm" component, whose reader loads the named graph and sets it on the machine.
 */
#include "platform/fsm/RegisterComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldReader.h"
#include "platform/fsm/Fsm.h"
#include "platform/fsm/FsmGraph.h"
#include "platform/fsm/FsmLibrary.h"

namespace StateMachine {

void RegisterComponents(Engine::ComponentRegistry& registry, FsmLibrary& library, Engine::World& world) {
  // The reader captures library and world by reference, so both must outlive its use by the
  // registry.
  registry.RegisterFactory(
      "Fsm", [] { return std::make_unique<Fsm>(); },
      [&library, &world](Engine::Component& c, const Engine::FieldReader& f) {
        const std::string name = f.String("graph");
        if (name.empty()) f.Fail("graph", "names no state machine");
        try {
          static_cast<Fsm&>(c).SetGraph(library.Load(name), &library.Actions(), &world);
        } catch (const FsmGraphError& e) {
          // Covers both a graph that fails to load and an action SetGraph refuses, reporting
          // either against the "graph" field.
          f.Fail("graph", e.what());
        }
      });
}

}  // namespace StateMachine
