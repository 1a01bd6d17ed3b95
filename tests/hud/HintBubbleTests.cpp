// The level's hint bubbles over level 0 in play: the manager's replacement and removal rules, the
// pooled bubble's rows and screen fit, the refusal bubbles and the long-press bubble.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/Signals/InputOutSignal.h"
#include "frame/Input/Signals/InputOverSignal.h"
#include "hud/UIHint/UIHintManager.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughFreeWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "kernel/UIHint/IHintProvider.h"
#include "kernel/UIHint/UIRowDefinition.h"
#include "objects/Interactable/StateController.h"
#include "objects/Trader/TraderStateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "tests/hud/HudWorld.h"
#include "platform/di/SignalBus.h"
#include "workers/tasks/TaskManager.h"

namespace {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Enums::EWorkerType;
using Game::Entities::Interactable::StateController;
using Game::UI::EHintPositionType;
using Game::UI::UIHint;
using Game::UI::UIHintManager;
using Game::UI::UIHintRef;
using Game::UI::UIHintType;
namespace TaskSignals = Game::Managers::TaskManager::Signals;

// A provider anchored where the test says, the same point on every side unless told otherwise.
class Anchor final : public Game::UI::IHintProvider {
 public:
  explicit Anchor(Engine::Vec3 up = {}, Engine::Vec3 down = {}) : Up(up), Down(down) {}
  bool IsShowingHint() const override { return true; }
  void OnHintShown(Game::UI::IUIHint&) override {}
  // Sides other than Up and Down lie half a unit to the right of Up: with Up at (0, -1, 0) they
  // give (0.5, -1, 0).
  Engine::Vec3 GetHintPosition(EHintPositionType side) const override {
    return side == EHintPositionType::Down ? Down : side == EHintPositionType::Up ? Up : Up + Engine::Vec3{0.5f, 0, 0};
  }
  Engine::Vec3 Up, Down;
};

struct HintWorld : HudTest::HudWorld {
  UIHintManager& Hints() { return In<UIHintManager>(); }
  Game::UI::UIHintPool& Pool() { return In<Game::UI::UIHintPool>(); }
  // Throws when the object is missing or has no StateController, so a change in the level's
  // content shows up as a named failure and not as a null reference.
  StateController& Object(const char* name) {
    Engine::GameObject* object = Level.Game->engine->GetWorld().FindByName(name);
    if (!object || !object->Get<StateController>()) throw std::logic_error(std::string("no object ") + name);
    return *object->Get<StateController>();
  }
  // Goes through the manager's record, not the pool. A bubble that was removed but is still fading
  // therefore counts as not shown and gives null.
  UIHint* Shown(const Game::UI::IHintProvider& provider) { return Hints().Find(Hints().GetActiveHint(provider)); }
  // Long enough for any fade of a bubble to end.
  void Settle() { Step(15); }
};

// Reads the first text under each active direct child, in child order. Inactive children and the
// header are skipped, and a child without a text adds nothing, so the result is what a player
// would read along the row.
std::vector<std::string> Texts(const Engine::GameObject& row) {
  std::vector<std::string> out;
  for (auto* child : row.Children())
    if (child->ActiveSelf() && child->Name() != "Header")
      if (auto* text = child->GetInChildren<UI::Text>()) out.push_back(text->GetText());
  return out;
}

TEST(HintBubbles, ANewBubbleReplacesOneOfItsKindAndTheOwnersOwnWaterBubblesStandTogether) {
  HintWorld w;
  if (!w.Play(0)) return;
  Anchor a, b, c;
  UIHintManager& hints = w.Hints();
  const UIHintRef first = hints.GetHint(a, UIHintType::Give);
  hints.GetHint(b, UIHintType::Give);
  EXPECT_FALSE(hints.GetActiveHint(a)) << "a second yield bubble replaces the first, whoever owns it";
  EXPECT_TRUE(hints.GetActiveHint(b));
  // b now holds an error bubble of another kind. Its Give bubble was the last one left, hence the
  // count of zero below.
  hints.GetHint(b, UIHintType::ErrorNoPath);
  EXPECT_EQ(hints.Count(UIHintType::Give), 0) << "the owner's own bubble goes for its new one";
  // NeedWater is the exception to the one-per-kind rule: the bubbles of a and c are both kept.
  hints.GetHint(a, UIHintType::NeedWater);
  hints.GetHint(c, UIHintType::NeedWater);
  EXPECT_EQ(hints.Count(UIHintType::NeedWater), 2);
  w.Step(20);
  EXPECT_FLOAT_EQ(w.Shown(c)->Alpha(), 1) << "faded in";
  // The reference outlives the showing. The bubble belongs to the pool, so it can still be asked
  // about after it was replaced.
  EXPECT_FALSE(w.Pool().IsActive(*static_cast<UIHint*>(first.Hint))) << "the replaced bubble went back to its pool";

  // Just the signal is fired; the game manager itself is not moved to another state.
  w.Level.Bus().Fire(Game::Managers::GameManager::Signals::GameStateChangedSignal{
      Game::Managers::GameManager::GameState::GameOver, Game::Managers::GameManager::GameState::Gameplay});
  EXPECT_FALSE(hints.GetActiveHint(a)) << "the record empties at once, while the bubbles still fade";
  EXPECT_FALSE(hints.GetActiveHint(c));
  w.Settle();
  // The pool counts a bubble as active until its fade is over, so this check needs the Settle
  // above, while the record could be checked at once.
  EXPECT_EQ(w.Pool().NumActive(), 0);
}

TEST(HintBubbles, AnEarlierShowingOfAReissuedBubbleRemovesNothing) {
  HintWorld w;
  if (!w.Play(0)) return;
  Anchor a, b;
  UIHintManager& hints = w.Hints();
  // A UIHintRef names one showing, not just the bubble: two references can hold the same Hint and
  // still be unequal. The whole test rests on that difference.
  const UIHintRef stale = hints.GetHint(a, UIHintType::Give);
  hints.RemoveHint(stale);
  // The fade has to end first, or the bubble would not be idle and b would be given another one.
  w.Settle();
  // The idle bubble that was made first is handed out first: the same bubble, shown for b now.
  const UIHintRef fresh = hints.GetHint(b, UIHintType::Require);
  // Guards the premise: with a different bubble the checks below would pass without proving
  // anything.
  ASSERT_EQ(fresh.Hint, stale.Hint);
  // Three ways to misuse the old reference follow: on its own, with its former owner a, and with
  // the present owner b. Each must leave b's bubble standing; only the fresh reference removes it.
  hints.RemoveHint(stale);
  hints.RemoveHint(a, stale);
  EXPECT_EQ(hints.GetActiveHint(b), fresh);
  hints.RemoveHint(b, stale);
  EXPECT_EQ(hints.GetActiveHint(b), fresh) << "b's bubble is not the showing named";
  hints.RemoveHint(b, fresh);
  EXPECT_FALSE(hints.GetActiveHint(b));
}

TEST(HintBubbles, RowsStandNewestFirstAndGoBackToTheirPoolsWithTheBubble) {
  HintWorld w;
  if (!w.Play(0)) return;
  Anchor a;
  const UIHintRef hint = w.Hints().GetHint(a, UIHintType::Give);
  // Four kinds of row are prepared so that one bubble draws on every item pool checked at the end.
  Game::UI::UIRowDefinitionNegative cost;
  cost.Resources = {ResourceStack{3, EResourceType::Wood}, ResourceStack{1, EResourceType::Gold}};
  Game::UI::UIRowDefinitionSlash choice;
  choice.Resources = {ResourceStack{1, EResourceType::Food}, ResourceStack{2, EResourceType::Wood},
                      ResourceStack{3, EResourceType::Gold}};
  Game::UI::UIRowDefinitionSlash single;
  single.Resources = {ResourceStack{4, EResourceType::Food}};
  Game::UI::UIRowDefinitionMixed pairs;
  pairs.Resources = {ResourceStack{5, EResourceType::Wood}};
  // Pairs are made by index and the surplus is dropped: wood 2 meets wood 5, and gold 9 has no
  // partner. The amount from ResourcesNotEnough is the first text and the one from Resources
  // follows the slash, giving "2" and "/5".
  pairs.ResourcesNotEnough = {ResourceStack{2, EResourceType::Wood}, ResourceStack{9, EResourceType::Gold}};
  // The list holds pointers to the base type, so the rows are neither copied nor sliced and AddRow
  // still sees the kind of each.
  for (const auto* row : std::initializer_list<const Game::UI::UIRowDefinition*>{&cost, &choice, &single, &pairs})
    hint.Hint->AddRow(*row);
  auto* bubble = static_cast<UIHint*>(hint.Hint);
  ASSERT_EQ(bubble->Rows().size(), 4u);
  const Engine::GameObject& root = bubble->GetGameObject();
  // Each row went in right after the bubble's first child: the last added stands first.
  EXPECT_EQ(root.GetChild(1), &bubble->Rows()[3]->GetGameObject());
  // Child 0 is the bubble's own, so with four rows Rows()[i] stands at child 4 - i: the last at 1
  // and the first at 4. Rows() itself keeps the order of adding.
  EXPECT_EQ(root.GetChild(4), &bubble->Rows()[0]->GetGameObject());
  // Items within a row are newest first as well: wood 3 then gold 1 were given, and the texts read
  // "-1", "-3".
  EXPECT_EQ(Texts(bubble->Rows()[0]->GetGameObject()), (std::vector<std::string>{"-1", "-3"}));
  // Separators stand between the choices, so three stacks make five texts. The single stack below
  // makes one text and no slash.
  EXPECT_EQ(Texts(bubble->Rows()[1]->GetGameObject()), (std::vector<std::string>{"+3", "/", "+2", "/", "+1"}));
  EXPECT_EQ(Texts(bubble->Rows()[2]->GetGameObject()), (std::vector<std::string>{"+4"}));
  ASSERT_EQ(bubble->Rows()[3]->MixedItems().size(), 1u) << "the shorter of the two lengths";
  EXPECT_EQ(bubble->Rows()[3]->MixedItems()[0]->GetFirst()->GetText(), "2");
  EXPECT_EQ(bubble->Rows()[3]->MixedItems()[0]->GetSecond()->GetText(), "/5");

  w.Hints().RemoveHint(a);
  w.Settle();
  // Rows and items have pools of their own, so returning the bubble is not enough: a row that kept
  // its items would show up in one of these counts.
  EXPECT_EQ(w.In<Game::UI::UIHintRowPool>().NumActive(), 0);
  EXPECT_EQ(w.In<Game::UI::UIHintRowItemPool>().NumActive(), 0);
  EXPECT_EQ(w.In<Game::UI::UIHintRowItemNegativePool>().NumActive(), 0);
  EXPECT_EQ(w.In<Game::UI::UIHintRowItemTextPool>().NumActive(), 0);
  EXPECT_EQ(w.In<Game::UI::UIHintRowItemMixedPool>().NumActive(), 0);
  // The choice row needs three plus items and the single row one, all standing at the same time,
  // which makes four.
  EXPECT_GE(w.In<Game::UI::UIHintRowItemPool>().NumTotal(), 4) << "grown one at a time past its two";

  // Shown again, the same items carry only the new numbers.
  const UIHintRef again = w.Hints().GetHint(a, UIHintType::Give);
  Game::UI::UIRowDefinition yield;
  yield.Resources = {ResourceStack{7, EResourceType::Food}};
  again.Hint->AddRow(yield);
  // Comparing the whole list also catches leftovers: an item that kept its old number, or an extra
  // one still active from the earlier rows, would change it.
  EXPECT_EQ(Texts(static_cast<UIHint*>(again.Hint)->Rows()[0]->GetGameObject()), (std::vector<std::string>{"+7"}));
}

TEST(HintBubbles, ABubbleReachingIntoTheTopOfTheScreenStandsBelowItsObject) {
  HintWorld w;
  if (!w.Play(0)) return;
  // An anchor far above the view, and its down side far below the top.
  Anchor high({0, 100, 0}, {0, -1, 0});
  Anchor low({0, -1, 0}, {0, -2, 0});
  const UIHintRef top = w.Hints().GetHint(high, UIHintType::Give);
  // The type is a set of flags, the kind combined with a side. Here the manager added Down to the
  // kind that was asked for, and the bubble moved to the provider's Down point.
  EXPECT_EQ(top.Hint->GetHintType(), UIHintType::Give | UIHintType::Down);
  EXPECT_EQ(static_cast<UIHint*>(top.Hint)->GetGameObject().Position(), high.Down);
  const UIHintRef middle = w.Hints().GetHint(low, UIHintType::ErrorNoPath);
  EXPECT_EQ(middle.Hint->GetHintType(), UIHintType::ErrorNoPath) << "inside the safe area it stays as asked";
  // A later type replaces the sides with it.
  top.Hint->SetType(UIHintType::Require);
  // SetType overwrites the whole value. If it merged the flags, Down would still be set here.
  EXPECT_EQ(top.Hint->GetHintType(), UIHintType::Require);
}

TEST(HintBubbles, EachRefusalShowsItsErrorBubbleWhichFadesAfterASecondOfUnpausedPlay) {
  HintWorld w;
  if (!w.Play(0)) return;
  StateController& bush = w.Object("Bush_1");
  auto& bus = w.In<DI::SignalBus>();
  // The lambdas capture bush and bus by reference, so the cases can be used only inside this test.
  struct Case {
    const char* Name;
    std::function<void()> Fire;
    UIHintType Expected;
  };
  const std::vector<Case> cases{
      {"no path", [&] { bus.Fire(TaskSignals::TaskCreationFailedPathBlockedSignal{&bush, {}}); }, UIHintType::ErrorNoPath},
      {"no worker of a one-worker object", [&] { bus.Fire(TaskSignals::TaskCreationFailedNotEnoughWorkersSignal{&bush, EWorkerType::Worker}); },
       UIHintType::ErrorNoWorkers},
      {"no free worker", [&] { bus.Fire(TaskSignals::TaskCreationFailedNotEnoughFreeWorkersSignal{&bush, EWorkerType::Worker}); },
       UIHintType::ErrorNoFreeWorkers},
      {"no free hero", [&] { bus.Fire(TaskSignals::TaskCreationFailedNotEnoughFreeWorkersSignal{&bush, EWorkerType::MainHero}); },
       UIHintType::ErrorNoFreeMainHero},
      {"no free dinosaur", [&] { bus.Fire(TaskSignals::TaskCreationFailedNotEnoughFreeWorkersSignal{&bush, EWorkerType::Zarozido}); },
       UIHintType::ErrorNoFreeDinosaurs},
  };
  // The cases run without a pause between them. All name the same bush, so each new refusal
  // replaces the bubble of the one before.
  for (const Case& c : cases) {
    c.Fire();
    UIHint* shown = w.Shown(bush);
    ASSERT_NE(shown, nullptr) << c.Name;
    // The mask keeps the low twelve bits, so flags above them, whatever the bush's place on the
    // screen adds, do not disturb the comparison.
    EXPECT_EQ(shown->GetHintType() & static_cast<UIHintType>(0xFFF), c.Expected) << c.Name;
    EXPECT_TRUE(shown->Rows().empty()) << c.Name;
  }
  w.Settle();

  // Missing resources: one minus item per stack the stock cannot cover, of the missing amount.
  auto& stock = w.In<Game::Managers::ResourceManager::ResourceManager>();
  // Read from the stock so that the test does not depend on what the level starts with. With 5
  // wood in stock it asks for 8 and expects "-3"; gold is asked for exactly as held, so it gets no
  // item.
  const int wood = stock.GetResourceCount(EResourceType::Wood);
  const int gold = stock.GetResourceCount(EResourceType::Gold);
  bus.Fire(TaskSignals::TaskCreationFailedNotEnoughResourcesSignal{
      &bush, {ResourceStack{wood + 3, EResourceType::Wood}, ResourceStack{gold, EResourceType::Gold}}});
  UIHint* shown = w.Shown(bush);
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->Rows().size(), 1u);
  EXPECT_EQ(Texts(shown->Rows()[0]->GetGameObject()), (std::vector<std::string>{"-3"}));

  // Paused a while: the bubble waits for play to go on, then fades.
  auto& pause = w.Level.App<Game::Managers::GameManager::GamePauseManager>();
  // Paused right after the refusal, before a single step, so the bubble's whole second falls into
  // the pause.
  pause.SetGamePaused(true);
  w.Step(60);
  EXPECT_EQ(w.Shown(bush), shown) << "still standing after two paused seconds";
  pause.SetGamePaused(false);
  // Steps run at thirty a second, so two of them are far short of the bubble's second. The delay
  // is expected to have run out during the pause, with only the removal held back until play goes
  // on.
  w.Step(2);
  EXPECT_EQ(w.Shown(bush), nullptr);

  // A second refusal half a second after the first replaces it, and stands its own second.
  bus.Fire(TaskSignals::TaskCreationFailedPathBlockedSignal{&bush, {}});
  w.Step(15);
  bus.Fire(TaskSignals::TaskCreationFailedPathBlockedSignal{&bush, {}});
  const UIHintRef second = w.Hints().GetActiveHint(bush);
  // 15 + 18 = 33 steps since the first refusal, just past its second, but only 18 since the second
  // one. The 15 steps after this bring the second to 33 as well, and then it must be gone.
  w.Step(18);
  EXPECT_EQ(w.Hints().GetActiveHint(bush), second) << "the first one's end leaves the second alone";
  w.Step(15);
  EXPECT_FALSE(w.Hints().GetActiveHint(bush));
}

TEST(HintBubbles, ARefusalsEndLeavesItsBubbleAloneOnceItWasReissued) {
  HintWorld w;
  if (!w.Play(0)) return;
  StateController& bush = w.Object("Bush_1");
  w.In<DI::SignalBus>().Fire(TaskSignals::TaskCreationFailedPathBlockedSignal{&bush, {}});
  const UIHintRef refused = w.Hints().GetActiveHint(bush);
  // Clears the bubble early but leaves the refusal's own delay pending, which is the situation
  // under test.
  w.Hints().RemoveAllHint();
  w.Settle();
  // Within the refusal's second, the same bubble is handed out again for the same object.
  const UIHintRef reissued = w.Hints().GetHint(bush, UIHintType::Give);
  // The same bubble with the same owner: only the showing tells the two apart, so an end that
  // compared bubble or owner would remove the wrong one.
  ASSERT_EQ(reissued.Hint, refused.Hint);
  // With the 15 steps of Settle this makes 45 since the refusal, so its end at about 30 falls
  // inside this wait.
  w.Step(30);
  EXPECT_EQ(w.Hints().GetActiveHint(bush), reissued);
}

TEST(HintBubbles, HoldingAFingerOnABushShowsItsYieldUntilTheFingerLifts) {
  HintWorld w;
  if (!w.Play(0)) return;
  StateController& bush = w.Object("Bush_1");
  auto& bus = w.In<DI::SignalBus>();
  namespace Input = Game::Managers::InputManager::Signals;
  // The signal is fired directly, so the test starts where the long press has already been
  // recognised and needs no touch input.
  bus.Fire(Input::InputOverSignal{Engine::Handle<Engine::GameObject>(&bush.GetGameObject())});
  UIHint* shown = w.Shown(bush);
  ASSERT_NE(shown, nullptr);
  // Tested with a mask because a side flag may be set beside the kind.
  EXPECT_EQ(shown->GetHintType() & UIHintType::Give, UIHintType::Give);
  ASSERT_FALSE(shown->Rows().empty());
  // The amount is left open and just the plus sign is checked. at(0) throws on an empty row, so
  // that case fails the test too.
  EXPECT_EQ(Texts(shown->Rows()[0]->GetGameObject()).at(0).front(), '+');
  bus.Fire(Input::InputOutSignal{});
  // No Settle is needed: the record is cleared with the signal, while the bubble may still be
  // fading.
  EXPECT_EQ(w.Shown(bush), nullptr) << "released: it fades out";

  // An order on the bush while held takes the bubble too; a busy bush shows none.
  bus.Fire(Input::InputOverSignal{Engine::Handle<Engine::GameObject>(&bush.GetGameObject())});
  ASSERT_NE(w.Shown(bush), nullptr);
  // The order must be accepted, both to take the bubble away and to make the bush busy for the
  // press that follows.
  ASSERT_TRUE(w.In<Game::Managers::TaskManager::TaskManager>().TryPushTask(bush, false));
  EXPECT_EQ(w.Shown(bush), nullptr);
  bus.Fire(Input::InputOverSignal{Engine::Handle<Engine::GameObject>(&bush.GetGameObject())});
  EXPECT_EQ(w.Shown(bush), nullptr);

  // Paused, a long press shows nothing.
  StateController& other = w.Object("Bush_2");
  w.Level.App<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(true);
  // Bush_2 is used because Bush_1 is busy by now and would show nothing even without the pause.
  bus.Fire(Input::InputOverSignal{Engine::Handle<Engine::GameObject>(&other.GetGameObject())});
  EXPECT_EQ(w.Shown(other), nullptr);
}

}  // namespace

namespace {

TEST(HintBubbles, ATraderWithNothingLeftToTradeHidesItsBubbleAtOnce) {
  HintWorld w;
  // Level 2 is played because the stall with the trader stands there.
  if (!w.Play(2)) return;
  Engine::GameObject* stall = w.Level.Game->engine->GetWorld().FindByName("Stall");
  ASSERT_NE(stall, nullptr);
  auto* trader = stall->Get<Game::Entities::Interactable::TraderStateController>();
  ASSERT_NE(trader, nullptr);
  namespace Input = Game::Managers::InputManager::Signals;
  auto& bus = w.In<DI::SignalBus>();
  bus.Fire(Input::InputOverSignal{Engine::Handle<Engine::GameObject>(stall)});
  UIHint* trading = w.Shown(*trader);
  ASSERT_NE(trading, nullptr) << "a trader with trades left shows its bubble";
  // Shows that 20 steps are enough for a normal bubble to reach full alpha, which gives the later
  // wait of the same length its meaning.
  w.Step(20);
  EXPECT_FLOAT_EQ(trading->Alpha(), 1);
  bus.Fire(Input::InputOutSignal{});
  // Lets the first bubble fade out completely, so its alpha cannot be mistaken for that of the
  // next one.
  w.Settle();

  // Set directly on the trader instead of trading until nothing is left.
  trader->CountTrading = 0;
  bus.Fire(Input::InputOverSignal{Engine::Handle<Engine::GameObject>(stall)});
  UIHint* spent = w.Shown(*trader);
  ASSERT_NE(spent, nullptr) << "the bubble stays its own until removed";
  EXPECT_FLOAT_EQ(spent->Alpha(), 0);
  // As long as the first bubble needed to reach 1, so an alpha still at 0 means that no fade in is
  // under way.
  w.Step(20);
  EXPECT_FLOAT_EQ(spent->Alpha(), 0) << "and is never seen";
}

}  // namespace
