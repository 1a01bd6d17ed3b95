/*
 * Checks that the spell handler turns spell signals from the bus into booster calls on its object.
 * A journal takes the object's place and writes each call as one line, so a test fires a signal
 * and compares the lines. Two kinds of spell are translated, both at their start and at their
 * stop; the other kinds tried here write nothing, nor does a signal fired after disposal.
 */
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <string>
#include <variant>
#include <vector>

#include "kernel/BoosterManager/IBoosterProvider.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "objects/SpellHandler/SpellHandler.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::Handlers::SpellHandler;
using Game::Managers::BoosterManager::BoosterArgument;
using Game::Managers::BoosterManager::BoosterType;
using Game::Managers::SpellManager::ESpellType;
using Game::Managers::SpellManager::Signals::SpellStartedSignal;
using Game::Managers::SpellManager::Signals::SpellStopedSignal;

// Writes every booster it gets as "<type>: <arguments>", a stack as "<count> <type>/<effect>".
class BoosterJournal final : public Game::Managers::BoosterManager::IBoosterProvider {
 public:
  void AppliedBooster(BoosterType type, const std::vector<BoosterArgument>& args) override {
    std::string line = fmt::format("{}:", static_cast<int>(type));
    for (const BoosterArgument& arg : args) {
      // An argument holds either a number or a resource stack. For a stack get_if gives null, and
      // std::get below would throw on anything else.
      if (const float* f = std::get_if<float>(&arg))
        line += fmt::format(" {}", *f);
      else {
        const auto& stack = std::get<Game::Entities::ResourceStack>(arg);
        line += fmt::format(" {} {}/{}", stack.ResourceCount, static_cast<int>(stack.ResourceType),
                            static_cast<int>(stack.EffectType));
      }
    }
    Lines.push_back(line);
  }
  std::vector<std::string> Lines;
};

struct SpellBus {
  SpellBus() {
    Bus.DeclareSignal<SpellStartedSignal>();
    Bus.DeclareSignal<SpellStopedSignal>();
  }
  DI::SignalBus Bus;
};

TEST(SpellHandler, TwoSpellsBecomeBoostersOnTheObjectAndTheOthersPassBy) {
  // Food 0, Wood 1, Gold 2; StartPack 2, Acceleration 1.
  struct Case {
    const char* Label;
    bool Start;
    ESpellType Type;
    float Value;
    std::vector<std::string> Expected;
  };
  // The 2.7 is cut to 2, not rounded to 3, and each resource gets that many: "2 0/0" is 2 food, "2
  // 2/2" is 2 gold, "2 1/1" is 2 wood. The stop sends the same booster type without arguments, so
  // its line ends at the colon. Acceleration instead ends by sending the factor 1. An empty list
  // means no call at all.
  const std::vector<Case> cases = {
      {"extra resources, whole ones of each in food, gold, wood order", true, ESpellType::AdditionalResources, 2.7f,
       {"2: 2 0/0 2 2/2 2 1/1"}},
      {"extra resources end: the extra yield goes", false, ESpellType::AdditionalResources, 0, {"2:"}},
      {"acceleration by its factor", true, ESpellType::Acceleration, 1.5f, {"1: 1.5"}},
      {"acceleration ends at normal speed", false, ESpellType::Acceleration, 0, {"1: 1"}},
      {"an additional worker is not the objects' business", true, ESpellType::AdditionalWorker, 3, {}},
      {"nor are bonus resources", true, ESpellType::BonusResources, 3, {}},
      {"nor their ends", false, ESpellType::BonusResources, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    // Bus, journal and handler are new in each row, so no line is carried over from the row
    // before.
    SpellBus spells;
    BoosterJournal object;
    SpellHandler handler(&spells.Bus, object);
    handler.Initialize();
    // A stop signal carries only the type, so the value in a stop row goes unused.
    if (c.Start)
      spells.Bus.Fire(SpellStartedSignal{c.Type, c.Value});
    else
      spells.Bus.Fire(SpellStopedSignal{c.Type});
    EXPECT_EQ(object.Lines, c.Expected);
  }
}

TEST(SpellHandler, IsBoundInTheObjectsScopeAndHearsNothingOnceDisposed) {
  SpellBus spells;
  BoosterJournal object;
  DI::Container scope;
  scope.Bind<DI::SignalBus>().FromInstance(spells.Bus);
  // The journal is bound as the interface, which is how the handler made by the scope comes to
  // write into it.
  scope.Bind<Game::Managers::BoosterManager::IBoosterProvider>().FromInstance(object);
  SpellHandler::Bind(scope);
  scope.Initialize();
  ASSERT_NE(scope.TryResolve<SpellHandler>(), nullptr);
  spells.Bus.Fire(SpellStartedSignal{ESpellType::Acceleration, 2});
  scope.Dispose();
  spells.Bus.Fire(SpellStartedSignal{ESpellType::Acceleration, 3});
  spells.Bus.Fire(SpellStopedSignal{ESpellType::Acceleration});
  // Only the factor 2 from before the disposal is written: neither the 3 nor the 1 that a stop
  // would send follows it.
  EXPECT_EQ(object.Lines, (std::vector<std::string>{"1: 2"}));

  // A scene without spells, or an object without a bus: the handler stays quiet.
  DI::SignalBus bare;
  SpellHandler quiet(&bare, object);
  SpellHandler busless(nullptr, object);
  // Neither handler was initialised, so Dispose must also cope with having no subscriptions to
  // end, and in the second case with a null bus.
  quiet.Dispose();
  busless.Dispose();
}

}  // namespace
}  // namespace ObjectsTest
