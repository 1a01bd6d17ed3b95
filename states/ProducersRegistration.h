#pragma once

namespace Context {
class InstallerRegistry;
}
namespace Engine {
class ComponentRegistry;
class ITime;
class ObjectBuilder;
}  // namespace Engine

namespace Game {

// Makes the timed producers and the tap collectables available to scene data: the states
// "ResourceProviderState", "ResourceTapProviderState" and the spawners "EnemySpawnState" and
// "HandSpawnState" ("ResourceDropSettings" beside the state fields), "GoalProviderState"
// ("Environments": references), the collectable's "ResourceTapState" and "ResourceAttachTapState",
// and its facade "ResourceTap"; the objects demo's "ObjectsDemoInstaller" and "DemoSelfCollect"
// ("AfterSeconds"); and the obstacle, tap, scripted, moving, cooldown and restorable states
// (RegisterObstacleStates). Their clocks count `time`; what they throw out is made by `builder`.
// Call once, after the states'.
// Also the installer "BuildingStateAccessInstaller", which gives a scope's buildings their view of
// the stages.
void RegisterProducerStates(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                            const Engine::ITime& time, Engine::ObjectBuilder& builder);

}  // namespace Game
