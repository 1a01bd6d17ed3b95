/*
 * Registers the teleporter's two component types under their authored names, each with a function
 * that fills a new object from its fields, and registers the installer that goes with them.
 */
#include "objects/Teleporter/TeleporterRegistration.h"

#include "objects/Teleporter/TeleportState.h"
#include "objects/Teleporter/TeleporterInstaller.h"
#include "objects/Teleporter/TeleporterMapEntity.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"

namespace Game {

void RegisterTeleporter(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                        Tween::TweenSystem& tweens) {
  using Entities::Teleporter::TeleporterMapEntity;
  using Entities::Teleporter::States::TeleportState;
  components.Register<TeleporterMapEntity>("TeleporterMapEntity",
                                           [](TeleporterMapEntity& teleporter, const Engine::FieldReader& fields) {
                                             // Inherited fields and the teleporter's own sit in
                                             // separate tables, so both are read into the same
                                             // object.
                                             Entities::MapEntity::Fields().Read(teleporter, fields);
                                             TeleporterMapEntity::Fields().Read(teleporter, fields);
                                           });
  components.Register<TeleportState>("TeleportState", [](TeleportState& state, const Engine::FieldReader& fields) {
    TeleportState::Fields().Read(state, fields);
  });
  // The installer takes no field reader; it is registered with the tween system as its extra
  // argument.
  installers.Register<Entities::Teleporter::TeleporterInstaller>("TeleporterInstaller", tweens);
}

}  // namespace Game
