/*
 * Binds the names that scene data uses to the C++ types behind them, with components going into
 * one registry and installers into another. Two helper templates attach the step that fills an
 * object's fields from that data: one for map entities, which reads the base table and then the
 * type's own, and one for plain components with a single table. Types registered directly on the
 * component registry get no field reader here.
 */
#include "objects/Environment/EnvironmentRegistration.h"

#include "objects/CustomComponents/AutoDestroyParticle.h"
#include "objects/CustomComponents/FishAnimator.h"
#include "objects/CustomComponents/ForwardItemAnimator.h"
#include "objects/CustomComponents/ForwardItemAnimatorInstaller.h"
#include "objects/CustomComponents/NameplateAnimator.h"
#include "objects/CustomComponents/SkeletonAnimationStart.h"
#include "objects/Environment/Bubble.h"
#include "objects/Environment/EnvironmentInstallers.h"
#include "objects/Environment/ParticleWave.h"
#include "objects/Environment/Plant.h"
#include "objects/Environment/PortalZone.h"
#include "objects/Environment/Pterodactyl.h"
#include "objects/Environment/RevivingPlant.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"

namespace Game {

namespace {
// A decoration reads the map entity's fields, then its own.
template <typename T>
void RegisterEntity(Engine::ComponentRegistry& components, const char* name) {
  // T has to derive from MapEntity, since the base table writes into the same object. The type's
  // own table is tested for at compile time, so a type without one still registers, with the base
  // fields alone.
  components.Register<T>(name, [](T& entity, const Engine::FieldReader& fields) {
    Entities::MapEntity::Fields().Read(entity, fields);
    if constexpr (Engine::HasFieldTable<T>) T::Fields().Read(entity, fields);
  });
}

template <typename T>
void RegisterWithFields(Engine::ComponentRegistry& components, const char* name) {
  // There is no compile-time test here: a type without a static Fields() does not build and has to
  // be registered directly instead.
  components.Register<T>(name, [](T& component, const Engine::FieldReader& fields) { T::Fields().Read(component, fields); });
}
}  // namespace

void RegisterEnvironment(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                         Tween::TweenSystem& tweens) {
  namespace Environment = Entities::Environment;
  namespace Custom = Entities::CustomComponents;
  // Scene data finds a type by the quoted string, so a class can be renamed freely while its
  // string has to stay.
  RegisterEntity<Entities::MapEntity>(components, "MapEntity");
  RegisterEntity<Environment::Bubble>(components, "Bubble");
  RegisterEntity<Environment::Plant>(components, "Plant");
  RegisterEntity<Environment::Pterodactyl>(components, "Pterodactyl");
  RegisterEntity<Environment::ParticleWave>(components, "ParticleWave");
  RegisterEntity<Environment::PortalZone>(components, "PortalZone");
  RegisterEntity<Environment::RevivingPlant>(components, "RevivingPlant");
  components.Register<Custom::AutoDestroyParticle>("AutoDestroyParticle");
  RegisterWithFields<Custom::FishAnimator>(components, "FishAnimator");
  RegisterWithFields<Custom::NameplateAnimator>(components, "NameplateAnimator");
  RegisterWithFields<Entities::Interactable::Components::ForwardItemAnimator>(components, "ForwardItemAnimator");
  RegisterWithFields<Custom::SkeletonAnimationDelay>(components, "SkeletonAnimationDelay");
  components.Register<Custom::SkeletonAnimationOffset>("SkeletonAnimationOffset");
  // This installer alone takes an extra argument, so the tween system must exist before
  // registration starts.
  installers.Register<Environment::MapEntityInstaller>("MapEntityInstaller", tweens);
  installers.Register<Environment::BubbleInstaller>("BubbleInstaller");
  installers.Register<Environment::PlantInstaller>("PlantInstaller");
  installers.Register<Environment::PortalZoneInstaller>("PortalZoneInstaller");
  installers.Register<Environment::PterodactylInstaller>("PterodactylInstaller");
  installers.Register<Environment::FogSkeletalMaterial>("FogSkeletalMaterial");
  installers.Register<Entities::Interactable::Components::ForwardItemAnimatorInstaller>("ForwardItemAnimatorInstaller");
}

}  // namespace Game
