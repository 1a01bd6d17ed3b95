#include "workers/WorkersRegistration.h"

#include "frame/Input/PickRules.h"
#include "kernel/Workers/IWorker.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldReader.h"
#include "workers/AlignManager/AlignManagerInstaller.h"
#include "workers/GameItem/GameItemInstaller.h"
#include "workers/GameItem/IGameItem.h"
#include "workers/GameItem/StarSpellPoints.h"
#include "workers/GameItemManager/GameItemManagerInstaller.h"
#include "workers/InteractableManager/InteractableManagerInstaller.h"
#include "workers/TaskManager/TaskManagerInstaller.h"
#include "workers/WorkerManager/WorkerManagerInstaller.h"

namespace Game {

void RegisterWorkers(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                     Managers::InputManager::PickRules& picks, Tween::TweenSystem& tweens) {
  installers.Register<Managers::TaskManager::TaskManagerInstaller>("TaskManagerInstaller");
  installers.Register<Managers::WorkerManager::WorkerManagerInstaller>("WorkerManagerInstaller");
  installers.Register<Managers::InteractableManager::InteractableManagerInstaller>("InteractableManagerInstaller");
  installers.Register<Managers::AlignManager::AlignManagerInstaller>("AlignManagerInstaller");
  installers.Register<Managers::GameItemManager::GameItemManagerInstaller>("GameItemManagerInstaller", tweens);
  installers.Register<Entities::GameItem::GameItemInstaller>("GameItemInstaller");
  components.Register<Entities::GameItem::StarSpellPoints>(
      "StarSpellPoints", [](Entities::GameItem::StarSpellPoints& star, const Engine::FieldReader& fields) {
        Entities::GameItem::GameItemEntity::Load(star, fields);
      });
  picks.Declare<Entities::Workers::IWorker>({.Pickable = true, .Rank = 2});
  picks.Declare<Entities::GameItem::Interfaces::IGameItem>({.Pickable = true, .Rank = 0});
}

}  // namespace Game
