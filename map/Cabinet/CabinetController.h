#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ObjectBuilder;
template <typename T>
class FieldTable;
}
namespace UI {
class Text;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::Cabinet {
class CabinetManager;
namespace CabinetSignals {
struct CabinetStartFxSignal;
struct CabinetObjectUnlockSignal;
}  // namespace CabinetSignals
}  // namespace Game::Managers::Cabinet

namespace Game::UI::Cabinet {

// The cabinet's header: its title and the stars left to spend, shown anew after every purchase,
// and the purchase effect, a copy of which plays 2 s where the bought item stands.
class CabinetController final : public Engine::Component, public Context::IInjectable, public DI::IDisposable {
 public:
  static constexpr const char* HeaderKey = "ui.mainmenu.cabinetbutton";
  static constexpr float EffectSeconds = 2.0f;

  // Authored: "_cabinetHeaderText", "_starBalanceText" and "OpenFX" (the effect's template).
  Engine::Handle<::UI::Text> _cabinetHeaderText;
  Engine::Handle<::UI::Text> _starBalanceText;
  Engine::Prefab OpenFX;
  static const Engine::FieldTable<CabinetController>& Fields();

  void Construct(DI::Resolver& resolver) override;
  // Without a builder no effect plays.
  void Construct(Localization::LocalizationSystem& localizationSystem, DI::SignalBus& signalBus,
                 Managers::Cabinet::CabinetManager& cabinetManager, Engine::ObjectBuilder* builder);

  // The stars of every recorded level minus the prices paid for the items bought.
  int32_t GetStarBalance();
  void SetStarBalanceText(int32_t balance);
  void OnLocalize();
  void OnObjectUnlock(const Managers::Cabinet::CabinetSignals::CabinetObjectUnlockSignal& signal);
  void StartFX(const Managers::Cabinet::CabinetSignals::CabinetStartFxSignal& signal);
  void Dispose() override;
  void OnDestroyed() override { Dispose(); }

  int32_t StarBalance() const { return _starBalance; }

 private:
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Managers::Cabinet::CabinetManager* _cabinetManager = nullptr;
  Engine::ObjectBuilder* _builder = nullptr;
  int32_t _starBalance = 0;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Cabinet
