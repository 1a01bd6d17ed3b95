// The hammer over a real level: armed by the start signal, struck by a tap, finished when the swing
// ends; objects that refuse it stay untouched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/Input/Signals/InputDownSignal.h"
#include "kernel/BonusManager/IHammerBonusProvider.h"
#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/BonusManager/Signals/StartBonusSignal.h"
#include "kernel/BonusManager/Signals/StopBonusSignal.h"
#include "kernel/FXHammer/IFXHammerManager.h"
#include "kernel/Interactable/IBonusEffectProvider.h"
#include "objects/Handlers/InteractableBonusHandler.h"
#include "objects/InputHandler/IInputHandler.h"
#include "objects/Interactable/StateController.h"
#include "platform/tween/TweenSystem.h"
#include "rules/BonusManager/Signals/HammerBonusApplied.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "tests/objects/BuildingComponentsLevel.h"

namespace ComponentsTest {
namespace {

using Game::Entities::Interactable::StateController;
using Game::Entities::Interactable::Handlers::InteractableBonusHandler;
using Game::Managers::BonusManager::BonusType;
using Game::Managers::BonusManager::IHammerBonusProvider;
namespace BonusSignals = Game::Managers::BonusManager::Signals;
using Game::Managers::InputManager::Signals::InputDownSignal;

// Records what the handler asks of the hammer's picture; the swing ends when the test says so.
class RecordingHammer final : public Game::FX::IFXHammerManager {
 public:
  void Show(IHammerBonusProvider& provider) override { Calls.push_back(Name(provider, "show")); }
  void Hide(IHammerBonusProvider& provider) override { Calls.push_back(Name(provider, "hide")); }
  // Keeps the callback instead of calling it, so the swing stays open until a test calls End. That
  // lets a test look at the object in mid-swing, or remove the handler first.
  void Apply(IHammerBonusProvider& provider, std::function<void()> onEnd) override {
    Calls.push_back(Name(provider, "apply"));
    End = std::move(onEnd);
  }
  std::vector<std::string> Calls;
  std::function<void()> End;

 private:
  // Turns a call into text such as "show Farm". The provider is an interface, so the name is
  // reached by casting to the controller; a provider of another type gives "?", which then fails
  // the comparison instead of crashing.
  static std::string Name(IHammerBonusProvider& provider, const char* what) {
    auto* controller = dynamic_cast<StateController*>(&provider);
    return std::string(what) + " " + (controller ? controller->GetGameObject().Name() : "?");
  }
};

// Tests run against a loaded level: signals go out on the level's bus, and an object's handler is
// looked up in that object's own scope.
class InteractableBonusHandlerTest : public LevelObjects {
 protected:
  void SetUp() override { world.EnterGameplay(2); }
  // Returns the handler made by the object's installer, or null when its scope has none. A handler
  // that a test builds for itself is not found this way.
  InteractableBonusHandler* Handler(Engine::GameObject& object) {
    return Scope(object).TryResolve<InteractableBonusHandler>();
  }
  void Tap(Engine::GameObject& object) {
    world.InLevel<DI::SignalBus>().Fire(InputDownSignal{Engine::Handle<Engine::GameObject>(&object)});
  }
  // Notes a signal under a short name, in order of arrival, and only when it is about the hammer,
  // so other bonuses do not disturb the expected lists. The name is kept as a bare pointer, so
  // pass a string literal. The subscription is kept in heard for the length of the test.
  template <typename S>
  void Record(const char* name) {
    heard.push_back(world.InLevel<DI::SignalBus>().Subscribe<S>([this, name](const S& s) {
      if (s.BonusType == BonusType::MultifunctionalHammer) signals.push_back(name);
    }));
  }
  // The object's own collaborators, and `picture` for the hammer.
  InteractableBonusHandler::Collaborators WithPicture(Engine::GameObject& object, Game::FX::IFXHammerManager& picture) {
    DI::Container& scope = Scope(object);
    InteractableBonusHandler::Collaborators c;
    c.Bus = &scope.Resolve<DI::SignalBus>();
    // Recovery and Effects are asked for with TryResolve and may be null. The collaborators
    // fetched with Resolve are ones the object's scope has to provide.
    c.Recovery = scope.TryResolve<Game::Entities::Interactable::Interfaces::IRecoveryBonusProvider>();
    c.Hammer = &scope.Resolve<IHammerBonusProvider>();
    c.Effects = scope.TryResolve<Game::Entities::Interactable::Interfaces::IBonusEffectProvider>();
    c.Input = &scope.Resolve<Game::Entities::Interactable::Interfaces::IInputHandler>();
    // Only the picture is replaced; the rest is what the object's scope supplies. The handler
    // keeps a pointer to it, so the tests declare the picture before the handler, which makes it
    // the last of the two to be destroyed.
    c.HammerEffect = &picture;
    c.Tweens = &scope.Resolve<Tween::TweenSystem>();
    return c;
  }
  std::vector<DI::Subscription> heard;
  std::vector<std::string> signals;
};

// Follows one hammer from armed to spent. The tap announces "stop" and disarms the other objects
// at once, while "applied" and the farm's new stage wait for the end of the swing. The test
// therefore looks at the same values twice, right after the tap and again after the loop.
TEST_F(InteractableBonusHandlerTest, ATapOnTheArmedFarmStrikesItSpendsTheHammerAndTheFarmIsBuiltNextFrame) {
  if (HasFatalFailure()) return;
  Engine::GameObject& farm = Object("Farm");
  Engine::GameObject& stall = Object("Stall");
  Engine::GameObject& bush = Object("Bush_1");
  ASSERT_NE(Handler(farm), nullptr) << "every interactable object takes the hammer";
  ASSERT_NE(Handler(bush), nullptr);
  auto& site = *farm.Get<StateController>();
  ASSERT_EQ(site.GetCurrentStateIndex(), 0);
  Record<BonusSignals::StopBonusSignal>("stop");
  Record<BonusSignals::UpdateBonusSignal>("update");
  const IHammerBonusProvider* struck = nullptr;
  // Subscribed by hand rather than through Record, because the target is wanted as well as the
  // order.
  heard.push_back(world.InLevel<DI::SignalBus>().Subscribe<BonusSignals::HammerBonusApplied>(
      [&](const BonusSignals::HammerBonusApplied& s) {
        struck = s.Target;
        signals.push_back("applied");
      }));

  world.InLevel<DI::SignalBus>().Fire(BonusSignals::StartBonusSignal{BonusType::MultifunctionalHammer});
  EXPECT_TRUE(Handler(farm)->IsActiveHammerBonus());
  EXPECT_TRUE(Handler(stall)->IsActiveHammerBonus());
  EXPECT_FALSE(Handler(bush)->IsActiveHammerBonus()) << "a bush costs nothing: the hammer has nothing to finish";
  EXPECT_TRUE(site.IsLight()) << "an armed object lights up";

  Tap(farm);
  EXPECT_TRUE(Handler(farm)->IsApplyingHammerBonus());
  EXPECT_FALSE(Handler(stall)->IsActiveHammerBonus()) << "the spent hammer disarms the others at once";
  EXPECT_FALSE(stall.Get<StateController>()->IsLight());
  // The hammer is already spent here although nothing has been built yet.
  EXPECT_EQ(signals, std::vector<std::string>{"stop"});
  EXPECT_EQ(site.GetCurrentStateIndex(), 0) << "the blow lands when the swing ends";

  // The level's hammer swings onto the farm (0.6 s); the blow lands when it ends.
  for (int frame = 0; frame < 120 && Handler(farm)->IsApplyingHammerBonus(); ++frame) world.Step();
  // The farm's new stage asks for a re-check too; the handler's own comes last.
  ASSERT_GE(signals.size(), 3u);
  // Pins the first two signals and, below, the last one. Extra updates in between are allowed, so
  // "stop, applied, update, update" passes too. The size check above keeps begin() + 2 and back()
  // valid.
  EXPECT_EQ(std::vector<std::string>(signals.begin(), signals.begin() + 2), (std::vector<std::string>{"stop", "applied"}));
  EXPECT_EQ(signals.back(), "update");
  // The signal carries the provider interface, and site converts to that same interface, so this
  // compares the identity of the object.
  EXPECT_EQ(struck, &site);
  EXPECT_EQ(site.GetCurrentStateIndex(), 1);
  EXPECT_FALSE(Handler(farm)->IsActiveHammerBonus());
  EXPECT_FALSE(Handler(farm)->IsApplyingHammerBonus());
  EXPECT_FALSE(site.IsLight());
}

// The farm is armed before it is cancelled, so the later checks for "not active" cannot pass
// merely because the hammer never reached it.
TEST_F(InteractableBonusHandlerTest, ACancelDisarmsWithoutSpendingAndTheUpdateSignalArmsAgainOnlyWhileStarted) {
  if (HasFatalFailure()) return;
  Engine::GameObject& farm = Object("Farm");
  auto& bus = world.InLevel<DI::SignalBus>();
  bus.Fire(BonusSignals::StartBonusSignal{BonusType::MultifunctionalHammer});
  ASSERT_TRUE(Handler(farm)->IsActiveHammerBonus());
  bus.Fire(BonusSignals::CancelBonusSignal{{BonusType::MultifunctionalHammer}});
  EXPECT_FALSE(Handler(farm)->IsActiveHammerBonus());
  EXPECT_FALSE(farm.Get<StateController>()->IsLight());
  // An update asks for a re-check of which objects can take the hammer. After a cancel it must not
  // light the farm again.
  bus.Fire(BonusSignals::UpdateBonusSignal{BonusType::MultifunctionalHammer});
  EXPECT_FALSE(Handler(farm)->IsActiveHammerBonus()) << "a cancelled hammer stops listening";
  Tap(farm);
  world.Step();
  EXPECT_EQ(farm.Get<StateController>()->GetCurrentStateIndex(), 0) << "the tap ordered work, no blow";
  // Another kind of bonus arms nothing.
  bus.Fire(BonusSignals::StartBonusSignal{BonusType::CancelTask});
  EXPECT_FALSE(Handler(farm)->IsActiveHammerBonus());
}

// Uses a picture whose swing ends on command, so the moment before the blow and the moment after
// it can be checked without counting frames.
TEST_F(InteractableBonusHandlerTest, TheHammersPictureShowsOverTheArmedObjectAndTheBlowWaitsForTheSwingsEnd) {
  if (HasFatalFailure()) return;
  Engine::GameObject& farm = Object("Farm");
  RecordingHammer picture;
  // A handler of the farm given a picture of the hammer, beside the one its installer made.
  auto handler = std::make_unique<InteractableBonusHandler>(WithPicture(farm, picture));
  auto& site = *farm.Get<StateController>();

  world.InLevel<DI::SignalBus>().Fire(BonusSignals::StartBonusSignal{BonusType::MultifunctionalHammer});
  EXPECT_EQ(picture.Calls, std::vector<std::string>{"show Farm"});
  Tap(farm);
  EXPECT_EQ(picture.Calls, (std::vector<std::string>{"show Farm", "apply Farm"}));
  // Frames alone must not land the blow; only the picture's callback may.
  world.Step(5);
  EXPECT_EQ(site.GetCurrentStateIndex(), 0) << "the swing has not ended";
  // Calling an empty std::function throws, so the test stops here if the tap never started a
  // swing.
  ASSERT_TRUE(picture.End);
  // The blow lands inside this call. The stage is read straight afterwards, with no step in
  // between, and hiding the hammer is the last thing asked of the picture.
  picture.End();
  EXPECT_EQ(site.GetCurrentStateIndex(), 1);
  EXPECT_EQ(picture.Calls.back(), "hide Farm");
}

// The picture holds the end-of-swing callback longer than the handler lives. Calling it then must
// neither reach the destroyed handler nor move the farm on from stage 0.
TEST_F(InteractableBonusHandlerTest, ASwingThatEndsAfterItsObjectsHandlerIsGoneDoesNothing) {
  if (HasFatalFailure()) return;
  Engine::GameObject& farm = Object("Farm");
  RecordingHammer picture;
  auto handler = std::make_unique<InteractableBonusHandler>(WithPicture(farm, picture));
  world.InLevel<DI::SignalBus>().Fire(BonusSignals::StartBonusSignal{BonusType::MultifunctionalHammer});
  Tap(farm);
  ASSERT_TRUE(picture.End);
  // Disposed before it is destroyed, while the swing is still open; End stays with the picture and
  // can still be called.
  handler->Dispose();
  handler.reset();
  picture.End();
  // One frame more, so that a blow put off to the next frame would show as well.
  world.Step();
  EXPECT_EQ(farm.Get<StateController>()->GetCurrentStateIndex(), 0);
}

class InteractableBonusHandlerObstacles : public InteractableBonusHandlerTest {
 protected:
  // Replaces the base SetUp without calling it, so level 4 is the only level loaded.
  void SetUp() override { world.EnterGameplay(4); }
};

// Being armed and being willing are separate here: the handler reports the hammer as active, yet
// the object does not light up and the tap changes nothing.
TEST_F(InteractableBonusHandlerObstacles, TheMolehillsCountAsArmedButShowNothingAndRefuseTheBlow) {
  if (HasFatalFailure()) return;
  Engine::GameObject& molehills = Object("Molehills");
  Record<BonusSignals::StopBonusSignal>("stop");
  world.InLevel<DI::SignalBus>().Fire(BonusSignals::StartBonusSignal{BonusType::MultifunctionalHammer});
  // The mole-hills count as armed but show nothing, and a tap on them strikes nothing.
  EXPECT_TRUE(Handler(molehills)->IsActiveHammerBonus());
  EXPECT_FALSE(molehills.Get<StateController>()->IsLight());
  Tap(molehills);
  // "stop" is what announces a spent hammer, so an empty list means that the refused tap did not
  // use it up.
  EXPECT_TRUE(signals.empty());
  EXPECT_FALSE(Handler(molehills)->IsApplyingHammerBonus());

}

}  // namespace
}  // namespace ComponentsTest
