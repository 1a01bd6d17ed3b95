/*
 * Gathers the parts of three counters and binds them together with the counter component. The
 * installers share one path: look up parts below and above the owner, refuse with a logged error
 * if a needed one is missing, then bind Parts for that counter alone and the component as an
 * existing instance. The checks come before the first bind, so a refused counter adds no bindings.
 * Without an owner an installer does nothing.
 */
#include "objects/Components/CounterInstallers.h"

#include <string>
#include <vector>

#include "objects/Components/StorageCounter.h"
#include "objects/Components/TradeCounter.h"
#include "objects/Components/WorkerCounter.h"
#include "objects/Storage/StorageStateController.h"
#include "objects/Trader/TraderStateController.h"
#include "objects/WorkerBuilding/WorkerBuilding.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace Game::Entities::Interactable::Components {

namespace {

// The argument why completes the sentence begun with the object's path, so callers pass a phrase
// such as "has no TradeCounter". Being void, the call can stand in a caller's return statement,
// which logs and leaves in one step.
void Refuse(Engine::GameObject& owner, const char* installer, const std::string& why) {
  owner.GetWorld().Log().Error(std::string(installer) + ": the object " + owner.Path() + " " + why +
                               "; its counter is not built");
}

}  // namespace

void StorageCounterInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  if (!owner) return;
  StorageCounter::Parts parts;
  parts.Store = owner->GetInParent<StorageStateController>();
  // A sprite found here counts as a stone unless its object is named "background", so an added
  // decoration would become a stone too. An empty list is not refused.
  for (auto* renderer : owner->GetAllInChildren<Render::SpriteRenderer>())
    if (renderer->GetGameObject().Name() != "background") parts.Stones.push_back(renderer);
  auto* counter = owner->GetInChildren<StorageCounter>(true);
  if (!counter) return Refuse(*owner, "StorageCounterInstaller", "has no StorageCounter");
  if (!parts.Store) return Refuse(*owner, "StorageCounterInstaller", "is under no StorageStateController");
  // Parts is moved from here, so the check that reads it has to stand above.
  container.Bind<StorageCounter::Parts>().FromValue(std::move(parts)).WhenInjectedInto<StorageCounter>();
  container.BindInterfacesAndSelfTo<StorageCounter>().FromInstance(*counter);
}

void TradeCounterInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  if (!owner) return;
  TradeCounter::Parts parts;
  parts.Text = owner->GetInChildren<::UI::Text>(true);
  parts.Renderers = owner->GetAllInChildren<Render::SpriteRenderer>();
  parts.Trader = owner->GetInParent<TraderStateController>();
  parts.Canvas = owner->GetInChildren<::UI::Canvas>(true);
  auto* counter = owner->GetInChildren<TradeCounter>(true);
  const char* name = "TradeCounterInstaller";
  if (!counter) return Refuse(*owner, name, "has no TradeCounter");
  if (!parts.Trader) return Refuse(*owner, name, "is under no TraderStateController");
  if (!parts.Text || !parts.Canvas) return Refuse(*owner, name, "has no text on a canvas for the number");
  // One sign gives a refusal, two or more pass, and a surplus is handed over as well.
  if (parts.Renderers.size() < 2)
    return Refuse(*owner, name,
                  "has " + std::to_string(parts.Renderers.size()) + " signs; a trade counter needs two");
  container.Bind<TradeCounter::Parts>().FromValue(std::move(parts)).WhenInjectedInto<TradeCounter>();
  container.BindInterfacesAndSelfTo<TradeCounter>().FromInstance(*counter);
}

void WorkerCounterInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  if (!owner) return;
  WorkerCounter::Parts parts;
  parts.Figures = owner->GetAllInChildren<Skeleton::SkeletalView>(true);
  auto* counter = owner->GetInChildren<WorkerCounter>(true);
  const char* name = "WorkerCounterInstaller";
  if (!counter) return Refuse(*owner, name, "has no WorkerCounter");
  auto* building = owner->GetInParent<WorkerBuilding>();
  if (!building) return Refuse(*owner, name, "is under no WorkerBuilding");
  // The building serves for the count alone and is not put into Parts. With three slots, two
  // figures are refused and four pass; a building with no slots passes even without figures.
  const size_t slots = building->WorkerBuildingSettings.WorkerStartPositions.size();
  if (parts.Figures.size() < slots)
    return Refuse(*owner, name,
                  "has " + std::to_string(parts.Figures.size()) + " figures for the " + std::to_string(slots) +
                      " worker slots of its building");
  container.Bind<WorkerCounter::Parts>().FromValue(std::move(parts)).WhenInjectedInto<WorkerCounter>();
  // Its subscriptions end with the component, which its object owns.
  container.BindInterfacesAndSelfTo<WorkerCounter>().FromInstance(*counter);
}

}  // namespace Game::Entities::Interactable::Components
