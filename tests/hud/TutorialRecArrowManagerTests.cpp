// The guide arrows over level 2 of the packaged game, in an edition that has the guide: walkthrough
// records handed over at the briefing, steps taken through the signals the level fires.
#include "frame/Input/Signals/InputPreDownSignal.h"
#include "kernel/PuzzleManager/IPuzzleManager.h"
#include "kernel/Producers/ISpawnProvider.h"
#include "kernel/Puzzle/IPuzzlePart.h"
#include "tests/hud/GuideWorld.h"

namespace {

using namespace GuideTest;

TEST(TutorialRecArrowManager, TheArrowsStandOverTheNextTwoStepsAndMoveOnAsStepsAreTakenInAnyOrder) {
  GuideWorld hud;
  if (!hud.Play({TaskRec("Bush_1"), TaskRec("Tree_1"), BonusRec("Acceleration"), TaskRec("Farm")})) return;
  TutorialRecArrowManager& guide = hud.Guide();
  // The very list handed over is kept; a later setup in the level is ignored.
  hud.Bus().Fire(RecSignals::TutorialLevelRecArrowsSetupSignal{std::make_shared<std::vector<ObjectRec>>()});
  EXPECT_EQ(guide.CurrentLevelRec(), hud.List);
  EXPECT_EQ(Names(guide.CurrentObjectRecs()), (std::vector<std::string>{"Bush_1", "Tree_1"}));
  EXPECT_EQ(hud.FirstAlpha(), 1);
  EXPECT_EQ(hud.SecondAlpha(), 1);
  ExpectNear(guide.FirstRecArrow()->Position(), hud.UpPoint("Bush_1"));
  ExpectNear(guide.SecondRecArrow()->Position(), hud.UpPoint("Tree_1"));

  // A spell the walkthrough recorded leaves it though it is not among the two shown.
  hud.Bus().Fire(Game::Managers::SpellManager::Signals::SpellStartedSignal{ESpellType::Acceleration, 1});
  EXPECT_EQ(Names(*hud.List), (std::vector<std::string>{"Bush_1", "Tree_1", "Farm"}));
  // An order on an object the walkthrough does not name changes nothing.
  hud.Run(hud.Object("Stall"));
  EXPECT_EQ(hud.List->size(), 3u);

  hud.Run(hud.Object("Tree_1"));
  EXPECT_EQ(Names(guide.CurrentObjectRecs()), (std::vector<std::string>{"Bush_1", "Farm"}));
  ExpectNear(guide.SecondRecArrow()->Position(), hud.UpPoint("Farm"));
  hud.Run(hud.Object("Bush_1"));
  EXPECT_EQ(Names(guide.CurrentObjectRecs()), (std::vector<std::string>{"Farm"}));
  EXPECT_EQ(hud.FirstAlpha(), 1);
  EXPECT_EQ(hud.SecondAlpha(), 0);
  hud.Run(hud.Object("Farm"));
  EXPECT_TRUE(guide.CurrentObjectRecs().empty());
  EXPECT_EQ(hud.FirstAlpha(), 0);
  EXPECT_EQ(hud.SecondAlpha(), 0);
}

TEST(TutorialRecArrowManager, AnObjectTheLevelLacksHidesItsArrowOverTheRecordedPoint) {
  GuideWorld hud;
  if (!hud.Play({TaskRec("Bush_9", {1, 2, 0}), TaskRec("Bush_2")})) return;
  EXPECT_EQ(hud.FirstAlpha(), 0);
  ExpectNear(hud.Guide().FirstRecArrow()->Position(), {1, 3.5f, 0});
  EXPECT_EQ(hud.SecondAlpha(), 1);
  ExpectNear(hud.Guide().SecondRecArrow()->Position(), hud.UpPoint("Bush_2"));
}

TEST(TutorialRecArrowManager, AStepRecordedAtTheTopOfTheScreenTurnsItsArrowToTheSide) {
  struct Case {
    float screenX;
    float screenY;
    float degrees;
    EHintPositionType side;
  };
  const Case cases[] = {{0.95f, 0.95f, 90, EHintPositionType::Left},
                        {0.5f, 0.95f, -90, EHintPositionType::Right},
                        {0.95f, 0.5f, 0, EHintPositionType::Up}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenX << ", " << c.screenY);
    GuideWorld hud;
    if (!hud.Brief({})) return;
    Engine::Engine& engine = hud.GameEngine();
    const Render::Camera* camera = Render::Camera::Main(engine.GetWorld());
    ASSERT_NE(camera, nullptr);
    const Engine::ScreenSize screen = engine.Screen();
    StateController& bush = hud.Object("Bush_1");
    // The step was recorded where its arrow point falls at that place of the screen.
    const Engine::Vec3 point = camera->ScreenToWorld(
        {c.screenX * static_cast<float>(screen.Width), c.screenY * static_cast<float>(screen.Height)}, screen);
    hud.List->push_back(TaskRec("Bush_1", point - bush.GetRecArrowPosition(EHintPositionType::Up)));
    hud.Level.StartGameplay();
    hud.Step();
    Engine::GameObject& arrow = *hud.Guide().FirstRecArrow();
    EXPECT_NEAR(arrow.LocalRotation().ZDegrees(), c.degrees, 0.01f);
    ExpectNear(arrow.Position(), bush.GetGameObject().Position() + bush.GetRecArrowPosition(c.side));
  }
}

TEST(TutorialRecArrowManager, ASpellStepPointsBesideItsButtonAndOneWithNoButtonHidesItsArrowAndGoesOn) {
  GuideWorld hud;
  if (!hud.Brief({BonusRec("Acceleration"), TaskRec("Bush_1")})) return;
  // Before play there is no spell bar to point into: the spell's arrow stays hidden.
  hud.Bus().Fire(Game::Managers::GoalManager::Signals::GoalBehindMapSignal{});
  EXPECT_EQ(hud.FirstAlpha(), 0);
  EXPECT_EQ(hud.SecondAlpha(), 1);
  hud.Level.StartGameplay();
  hud.Step();
  auto* button = hud.In<Game::UI::UISpellBar>().GetSpellButton(ESpellType::Acceleration);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(hud.FirstAlpha(), 1);
  Engine::GameObject& arrow = *hud.Guide().FirstRecArrow();
  ExpectNear(arrow.Position(), button->GetRectTransform()->GetGameObject().Position() + Engine::Vec3{1.6f, 0, 0});
  EXPECT_NEAR(arrow.LocalRotation().ZDegrees(), -90, 0.01f);

  // Level 2 has no button for the extra worker, and "Lightning" is no spell at all.
  for (const char* name : {"AdditionalWorker", "Lightning"}) {
    SCOPED_TRACE(name);
    hud.List->at(0) = BonusRec(name);
    hud.Guide().UpdateArrows();
    EXPECT_EQ(hud.FirstAlpha(), 0);
    EXPECT_EQ(hud.SecondAlpha(), 1);
    ExpectNear(hud.Guide().SecondRecArrow()->Position(), hud.UpPoint("Bush_1"));
  }
}

TEST(TutorialRecArrowManager, ARecordOfNoKnownTypeThrows) {
  GuideWorld hud;
  if (!hud.Play({TaskRec("Bush_1")})) return;
  hud.List->push_back({"Bush_2", {}, static_cast<ERecordType>(7)});
  EXPECT_THROW(hud.Guide().UpdateArrows(), std::out_of_range);
}

TEST(TutorialRecArrowManager, TheGuideFadesInOnShowAndOutOnCloseAndWhenPlayIsLeft) {
  GuideWorld hud;
  if (!hud.Play({TaskRec("Bush_1")})) return;
  ::UI::CanvasGroup& group = *hud.Guide().Group();
  EXPECT_EQ(group.Alpha(), 0);  // starts hidden; entering play does not show it
  hud.Bus().Fire(RecSignals::TutorialLevelRecShowSignal{});
  hud.Step(15);
  EXPECT_EQ(group.Alpha(), 1);
  hud.Bus().Fire(RecSignals::TutorialLevelRecCloseSignal{});
  hud.Step(4);
  EXPECT_GT(group.Alpha(), 0);  // a 0.3 s fade, not a cut
  hud.Step(8);
  EXPECT_EQ(group.Alpha(), 0);

  hud.Bus().Fire(RecSignals::TutorialLevelRecShowSignal{});
  hud.Step(15);
  ASSERT_EQ(group.Alpha(), 1);
  hud.Level.Game->Manager().ChangeState(GameState::Victory);
  hud.Step(12);
  EXPECT_EQ(group.Alpha(), 0);
}

// The shipped edition (five chapters) installs the walkthrough's signals and keeps the arrows; the
// four-chapter edition, booted from its own boot scene, has neither.
TEST(TutorialRecArrowManager, TheShippedEditionHasTheGuideAndTheDalvoEditionNone) {
  for (const bool dalvo : {false, true}) {
    SCOPED_TRACE(dalvo ? "Dalvo" : "shipped");
    HudTest::HudWorld hud(HudTest::EditionOptions(dalvo));
    if (!hud.Play(2)) return;
    EXPECT_EQ(hud.Node("RecArrows").ActiveSelf(), !dalvo);
    auto& bus = hud.In<DI::SignalBus>();
    EXPECT_EQ(bus.IsDeclared<RecSignals::TutorialLevelRecArrowsSetupSignal>(), !dalvo);
    EXPECT_EQ(bus.IsDeclared<RecSignals::TutorialLevelRecShowSignal>(), !dalvo);
    EXPECT_EQ(bus.IsDeclared<RecSignals::TutorialLevelRecCloseSignal>(), !dalvo);
  }
}

}  // namespace

namespace {

using namespace GuideTest;

// What a spot threw out or a spawner brought on, as the guide sees it.
class Spawned final : public Engine::Component, public Game::Entities::Interactable::Interfaces::ISpawnProvider {
 public:
  void Spawn() override {}
  bool IsAlive() const override { return true; }
  Engine::Vec3 GetPosition() const override { return GetGameObject().Position(); }
};

TEST(TutorialRecArrowManager, AnOrderOnASpawnedResourceTakesTheFirstRecordedDroppableOfItsResource) {
  struct Case {
    const char* name;
    bool spawned;
    std::vector<std::string> left;
  };
  const std::vector<std::string> all{"DroppableFood_3", "Bush_1", "DroppableWood_1", "DroppableFood_9"};
  const Case cases[] = {
      {"Tap_Food_12", true, {"Bush_1", "DroppableWood_1", "DroppableFood_9"}},
      {"Tap_Wood_12", true, {"DroppableFood_3", "Bush_1", "DroppableFood_9"}},
      {"Tap_FoodWood_12", true, {"DroppableFood_3", "Bush_1", "DroppableFood_9"}},  // Wood wins
      {"Tap_Gold_12", true, all},
      {"Bush_Food", false, all},  // a plain object is matched by its exact name only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuideWorld hud;
    std::vector<ObjectRec> recs;
    for (const auto& name : all) recs.push_back(TaskRec(name));
    if (!hud.Play(recs)) return;
    StateController& target = hud.Object("Bush_2");
    target.GetGameObject().SetName(c.name);
    if (c.spawned) target.GetGameObject().Add<Spawned>();
    hud.Run(target);
    EXPECT_EQ(Names(*hud.List), c.left);
  }
}

// Says the jigsaw piece of every level is collected already.
class AllCollected final : public Game::Managers::PuzzleManager::IPuzzleManager {
 public:
  bool CheckPuzzleCollectedOnLevel(const std::string&, int level) const override { return level == 2; }
  bool IsLevelGetPuzzlePart(const std::string&, int) const override { return true; }
  int GetPuzzleCompleteToChapters(const std::string&, int) const override { return 1; }
};

// The level's jigsaw piece, as the guide sees it.
class Piece final : public Engine::Component, public Game::Entities::Puzzle::IPuzzlePart {
 public:
  bool IsPuzzleCollected() const override { return false; }
};

TEST(TutorialRecArrowManager, ACollectedPieceLeavesTheWalkthroughAndAPressedPieceIsAStepTaken) {
  GuideWorld hud;
  if (!hud.Play({})) return;
  // A second guide over the same level, with a profile whose piece of level 2 is collected.
  Engine::World& world = hud.GameEngine().GetWorld();
  Engine::GameObject& root = world.Create("OtherGuide");
  root.Add<UI::CanvasGroup>();
  for (const char* name : {"FirstRecArrow", "SecondRecArrow"}) world.Create(name, &root).Add<UI::CanvasGroup>();
  AllCollected collected;
  auto& guide = root.Add<TutorialRecArrowManager>();
  guide.Construct({hud.GameEngine(), *hud.Level.Game->tweens, hud.Bus(), hud.Level.App<Game::Configuration::GameVersion>(),
                   &collected, &hud.Level.Saves()});
  auto list = std::make_shared<std::vector<ObjectRec>>(std::vector<ObjectRec>{
      {"Piece", {1, 1, 0}, ERecordType::Puzzle}, TaskRec("Bush_1"), TaskRec("Bush_2")});
  hud.Bus().Fire(RecSignals::TutorialLevelRecArrowsSetupSignal{list});
  guide.UpdateArrows();
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"Bush_1", "Bush_2"}));
  EXPECT_EQ(Names(guide.CurrentObjectRecs()), (std::vector<std::string>{"Bush_1", "Bush_2"}));

  // The level's own guide, whose profile has not found the piece: it points just above it, and
  // pressing the piece takes the step.
  hud.List->assign({TaskRec("Bush_1"), {"Piece", {1, 1, 0}, ERecordType::Puzzle}, TaskRec("Bush_2")});
  hud.Guide().UpdateArrows();
  ExpectNear(hud.Guide().SecondRecArrow()->Position(), {1, 1.7f, 0});
  Engine::GameObject& piece = world.Create("Piece");
  hud.Bus().Fire(Game::Managers::InputManager::Signals::InputPreDownSignal{&piece, {}});
  EXPECT_EQ(hud.List->size(), 3u);  // no piece on it: nothing happens
  piece.Add<Piece>();
  hud.Bus().Fire(Game::Managers::InputManager::Signals::InputPreDownSignal{&piece, {}});
  EXPECT_EQ(Names(*hud.List), (std::vector<std::string>{"Bush_1", "Bush_2"}));
  EXPECT_EQ(Names(hud.Guide().CurrentObjectRecs()), (std::vector<std::string>{"Bush_1", "Bush_2"}));
}

}  // namespace
