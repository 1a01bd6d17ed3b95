/*
 * Keeps the cabinet header's title and star balance current and spawns the purchase effect.
 * Construct fills both texts and then subscribes; from there signals drive everything: an unlock
 * rereads the balance, a language change rewrites the title, and an effect signal makes a timed
 * copy of OpenFX. The balance field is a cache of the manager's figure and is not adjusted here.
 */
#include "map/Cabinet/CabinetController.h"

#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"
#include "rules/CabinetManager/CabinetManager.h"
#include "rules/CabinetManager/Signals/CabinetSignals.h"

namespace Game::UI::Cabinet {

using Managers::Cabinet::CabinetSignals::CabinetObjectUnlockSignal;
using Managers::Cabinet::CabinetSignals::CabinetStartFxSignal;

const Engine::FieldTable<CabinetController>& CabinetController::Fields() {
  // A function-local static, so the table that ties authored names to members is built once, on
  // the first call.
  static const Engine::FieldTable<CabinetController> table{{"_cabinetHeaderText", &CabinetController::_cabinetHeaderText},
                                                           {"_starBalanceText", &CabinetController::_starBalanceText},
                                                           {"OpenFX", &CabinetController::OpenFX}};
  return table;
}

void CabinetController::Construct(DI::Resolver& resolver) {
  Construct(resolver.Resolve<Localization::LocalizationSystem>(), resolver.Resolve<DI::SignalBus>(),
            resolver.Resolve<Managers::Cabinet::CabinetManager>(), resolver.TryResolve<Engine::ObjectBuilder>());
}

void CabinetController::Construct(Localization::LocalizationSystem& localizationSystem, DI::SignalBus& signalBus,
                                  Managers::Cabinet::CabinetManager& cabinetManager, Engine::ObjectBuilder* builder) {
  _localizationSystem = &localizationSystem;
  _builder = builder;
  _cabinetManager = &cabinetManager;
  // Constructing again replaces the subscriptions instead of adding a second set, which would run
  // each handler twice.
  _subscriptions.clear();
  // Has to follow the assignment of _cabinetManager, since GetStarBalance answers 0 while that is
  // null.
  _starBalance = GetStarBalance();
  SetStarBalanceText(_starBalance);
  OnLocalize();
  _subscriptions.push_back(
      signalBus.Subscribe<CabinetObjectUnlockSignal>([this](const CabinetObjectUnlockSignal& s) { OnObjectUnlock(s); }));
  _subscriptions.push_back(signalBus.Subscribe<CabinetStartFxSignal>([this](const CabinetStartFxSignal& s) { StartFX(s); }));
  _subscriptions.push_back(signalBus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalize(); }));
}

int32_t CabinetController::GetStarBalance() {
  // One rule for the balance, the manager's: what the header shows is what a purchase is checked against.
  return _cabinetManager ? _cabinetManager->GetStarBalance() : 0;
}

void CabinetController::SetStarBalanceText(int32_t balance) {
  if (auto* text = _starBalanceText.Get()) text->SetText(std::to_string(balance));
}

void CabinetController::OnLocalize() {
  if (auto* text = _cabinetHeaderText.Get(); text && _localizationSystem) text->SetText(_localizationSystem->_(HeaderKey));
}

void CabinetController::OnObjectUnlock(const CabinetObjectUnlockSignal&) {
  // Reads the whole balance anew rather than subtracting a price, so the purchase must already be
  // recorded when the signal arrives for the new figure to show.
  _starBalance = GetStarBalance();
  SetStarBalanceText(_starBalance);
}

void CabinetController::StartFX(const CabinetStartFxSignal& signal) {
  if (!OpenFX || !_builder) return;
  Engine::GameObject& copy = _builder->Instantiate(*OpenFX, nullptr, signal.Position);
  copy.SetActive(true);
  // The world removes the copy after the delay, so no reference is kept here and effects of quick
  // successive purchases can overlap.
  GetWorld().Destroy(copy, EffectSeconds);
}

void CabinetController::Dispose() { _subscriptions.clear(); }

}  // namespace Game::UI::Cabinet
