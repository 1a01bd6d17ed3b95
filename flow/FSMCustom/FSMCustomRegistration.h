#pragma once

namespace Context {
class InstallerRegistry;
}
namespace Engine {
class ComponentRegistry;
}
namespace StateMachine {
class FsmActionRegistry;
}

namespace Game::FSMCustom {

// Makes the tutorial machines available to scene data: the "FSMMap" component, the "FSMInstaller"
// installer and every tutorial action for the machines' states. Call once, before scenes load.
void RegisterTutorialMachines(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                              StateMachine::FsmActionRegistry& actions);

}  // namespace Game::FSMCustom
