// The guide arrows over level 2 of the packaged game, in an edition that has the guide: walkthrough
// records handed over at the briefing, steps taken through the signals the level fires.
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

TEST(TutorialRecArrowManager, TheDalvoEditionHasNoGuide) {
  HudTest::HudWorld hud;
  if (!hud.Play(2)) return;
  EXPECT_FALSE(hud.Node("RecArrows").ActiveSelf());
  EXPECT_FALSE(hud.In<DI::SignalBus>().IsDeclared<RecSignals::TutorialLevelRecArrowsSetupSignal>());
}

}  // namespace
