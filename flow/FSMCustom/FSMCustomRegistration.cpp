/*
 * Connects the tutorial machines to the engine's registries, so that their component, installer
 * and actions can be created by name.
 */
#include "flow/FSMCustom/FSMCustomRegistration.h"

#include "flow/FSMCustom/FSMInstaller.h"
#include "flow/FSMCustom/FSMMap.h"
#include "flow/FSMCustom/TutorialActions.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldTable.h"

namespace Game::FSMCustom {

void RegisterTutorialMachines(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                              StateMachine::FsmActionRegistry& actions) {
  // Scene fields are read through the MapEntity table alone; FSMMap's own members are filled by
  // Construct and Initialize.
  components.Register<FSMMap>("FSMMap", [](FSMMap& map, const Engine::FieldReader& fields) {
    Entities::MapEntity::Fields().Read(map, fields);
  });
  installers.Register<FSMInstaller>("FSMInstaller");
  RegisterTutorialActions(actions);
}

}  // namespace Game::FSMCustom
