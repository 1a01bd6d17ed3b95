/*
 * Sets up the scopes of decoration objects and recolours skeletal figures for fog. Each decoration
 * installer looks up its component on the owner, turns the object down through Refuse when a
 * requirement fails, and otherwise binds the entity through BindEntity. Parts found below the
 * object are bound for one receiving type only, so other classes in the scope do not get them by
 * accident. FogSkeletalMaterial works differently: it leaves the container alone and replaces
 * materials on the renderers directly.
 */
#include "objects/Environment/EnvironmentInstallers.h"

#include <string>

#include "objects/Environment/Bubble.h"
#include "objects/Environment/ParticleWave.h"
#include "objects/Environment/Plant.h"
#include "objects/Environment/PortalZone.h"
#include "objects/Environment/Pterodactyl.h"
#include "objects/Environment/RevivingPlant.h"
#include "platform/animation/Animator.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/render/Material.h"
#include "platform/render/RendererComponent.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Entities::Environment {

namespace {

// Logs the reason with the object's path and destroys the component if one is passed, so that an
// entity without bindings does not stay on the object. Null is passed when the component was not
// found and there is nothing to remove. The owner must exist, and the caller has to return by
// itself before it binds anything.
void Refuse(Context::InstallContext& context, const std::string& installer, const std::string& why,
            Engine::Component* component) {
  context.Engine.Log().Error(installer + ": the object " + context.Owner->Path() + " " + why + "; it is not built");
  if (component) context.Engine.GetWorld().Destroy(*component);
}

// Registers an entity that already exists, so the container hands out this instance and makes none
// of its own. The extra Interfaces let an entity also answer to types beyond the common list, as
// waves, reviving plants and portal zones do with IEnvironmentEffect.
template <typename T, typename... Interfaces>
void BindEntity(DI::Container& container, T& entity) {
  container.BindInterfacesAndSelfTo<T, MapEntity, IAlignableEntity, Context::IInjectable, DI::IInitializable,
                                    Interfaces...>()
      .FromInstance(entity);
}

// The first renderer of the kind below the object (its own included), inactive ones too.
template <typename T>
T* FindBelow(Engine::GameObject& owner) {
  return owner.GetInChildren<T>(true);
}

}  // namespace

void MapEntityInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  if (!owner) return;
  auto* entity = owner->Get<MapEntity>();
  if (!entity) {
    Refuse(_context, "MapEntityInstaller", "has no map entity", nullptr);
    return;
  }
  // Bound without a receiving type, unlike the parts in the installers below, so whichever entity
  // this scope holds can ask for it.
  container.Bind<Tween::TweenSystem>().FromInstance(_tweens);
  // The special types are tested before the plain binding at the end, which would accept them as
  // well but leave out IEnvironmentEffect.
  if (auto* plant = dynamic_cast<RevivingPlant*>(entity)) {
    const int stages = RevivingPlant::CountStages(*owner);
    // Two stages are refused and the plant is destroyed; three pass. The message spells the limit
    // out in words, so it has to change together with StageCount.
    if (stages < RevivingPlant::StageCount) {
      Refuse(_context, "MapEntityInstaller",
             "is a reviving plant with " + std::to_string(stages) + " stage(s) below it, fewer than three", plant);
      return;
    }
    BindEntity<RevivingPlant, Interactable::Interfaces::IEnvironmentEffect>(container, *plant);
    return;
  }
  if (auto* wave = dynamic_cast<ParticleWave*>(entity)) {
    BindEntity<ParticleWave, Interactable::Interfaces::IEnvironmentEffect>(container, *wave);
    return;
  }
  BindEntity<MapEntity>(container, *entity);
}

void BubbleInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  auto* bubble = owner ? owner->Get<Bubble>() : nullptr;
  if (!bubble) {
    if (owner) Refuse(_context, "BubbleInstaller", "has no Bubble", nullptr);
    return;
  }
  // A missing animator is no reason to refuse: the bubble is bound all the same, and it checks its
  // animator before each use.
  if (auto* animator = FindBelow<Animation::Animator>(*owner))
    container.Bind<Animation::Animator>().FromInstance(*animator).WhenInjectedInto<Bubble>();
  BindEntity<Bubble>(container, *bubble);
}

void PlantInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  auto* plant = owner ? owner->Get<Plant>() : nullptr;
  if (!plant) {
    if (owner) Refuse(_context, "PlantInstaller", "has no Plant", nullptr);
    return;
  }
  // The sprite is optional here; without one the plant is still bound.
  if (auto* sprite = FindBelow<Render::SpriteRenderer>(*owner))
    container.Bind<Render::SpriteRenderer>().FromInstance(*sprite).WhenInjectedInto<Plant>();
  BindEntity<Plant>(container, *plant);
}

void PortalZoneInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  auto* portal = owner ? owner->Get<PortalZone>() : nullptr;
  if (!portal) {
    if (owner) Refuse(_context, "PortalZoneInstaller", "has no PortalZone", nullptr);
    return;
  }
  // Written as a negation so that a NaN Timer, which fails every comparison, is refused along with
  // 0 and negative values.
  if (!(portal->Timer > 0)) {
    Refuse(_context, "PortalZoneInstaller", "is a portal zone whose Timer is not above 0", portal);
    return;
  }
  if (auto* sprite = FindBelow<Render::SpriteRenderer>(*owner))
    container.Bind<Render::SpriteRenderer>().FromInstance(*sprite).WhenInjectedInto<PortalZone>();
  // The engine object is offered to PortalZone alone, which keeps other classes in this scope from
  // depending on it through this binding.
  container.Bind<Engine::Engine>().FromInstance(_context.Engine).WhenInjectedInto<PortalZone>();
  BindEntity<PortalZone, Interactable::Interfaces::IEnvironmentEffect>(container, *portal);
}

void PterodactylInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  auto* pterodactyl = owner ? owner->Get<Pterodactyl>() : nullptr;
  if (!pterodactyl) {
    if (owner) Refuse(_context, "PterodactylInstaller", "has no Pterodactyl", nullptr);
    return;
  }
  // Sprite and skeleton are looked up independently, so the pterodactyl may get both, one or
  // neither and is bound in each case.
  if (auto* sprite = FindBelow<Render::SpriteRenderer>(*owner))
    container.Bind<Render::SpriteRenderer>().FromInstance(*sprite).WhenInjectedInto<Pterodactyl>();
  if (auto* skeleton = FindBelow<Skeleton::SkeletalView>(*owner))
    container.Bind<Skeleton::SkeletalView>().FromInstance(*skeleton).WhenInjectedInto<Pterodactyl>();
  BindEntity<Pterodactyl>(container, *pterodactyl);
}

FogSkeletalMaterial::Settings FogSkeletalMaterial::ReadSettings(const Engine::FieldReader& fields) {
  // The struct's own defaults serve as fallbacks, so an object that does not author IsFog keeps
  // false and InstallBindings leaves it untouched.
  Settings settings;
  settings.IsFog = fields.Bool("IsFog", settings.IsFog);
  settings.TintColor = fields.ColorValue("TintColor", settings.TintColor);
  return settings;
}

// Walks the renderers below the owner, inactive ones included, and gives each one that qualifies a
// private tinted copy of its material. A renderer that fails a test is skipped and the walk goes
// on.
void FogSkeletalMaterial::InstallBindings(DI::Container&) {
  Engine::GameObject* owner = _context.Owner;
  if (!_settings.IsFog || !owner) return;
  static constexpr int32_t Color = Render::PropertyToId("_Color");
  static constexpr int32_t EnableFogColor = Render::PropertyToId("_EnableFogColor");
  for (auto* renderer : owner->GetAllInChildren<Render::RendererComponent>(true)) {
    if (renderer->Type() == Render::RendererType::ParticleSystem) continue;
    // The skeletal view must sit on the same object as the renderer, so a plain sprite elsewhere
    // below the owner keeps its material.
    if (!renderer->GetGameObject().Get<Skeleton::SkeletalView>()) continue;
    const auto& shared = renderer->Materials().Shared();
    // Both properties are required, because the tint is written to one and the switch that enables
    // it to the other.
    if (!shared || !shared->HasProperty(Color) || !shared->HasProperty(EnableFogColor)) continue;
    // The figure's own copy stands in for the shared material from now on.
    auto copy = std::make_shared<Render::Material>(*shared);
    // The changes go to the copy; made on the shared material, they would also tint other
    // renderers that use it.
    copy->SetColor(Color, _settings.TintColor);
    copy->SetFloat(EnableFogColor, 1);
    renderer->Materials().SetShared(std::move(copy));
  }
}

}  // namespace Game::Entities::Environment
