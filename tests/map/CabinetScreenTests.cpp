// The collection cabinet of the packaged game: the header's balance and the purchase effect, each
// item's looks, price button, preview and purchase, the canvas, the description panel, and items
// made by hand on the screen's canvas for what the shipped room does not show.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>

#include "frame/Cameras/CameraManager.h"
#include "frame/Cameras/InterfaceCamera.h"
#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "kernel/Configuration/GameVersion.h"
#include "map/Cabinet/CabinetSignals.h"
#include "map/Cabinet/UICabinetHint.h"
#include "map/Cabinet/UiCabinetCanvas.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/CabinetManager/CabinetComponent.h"
#include "tests/map/CabinetKit.h"

namespace {

using Game::Managers::AudioManager::EUIAudioClip;
using Game::Managers::Cabinet::CabinetComponent;
using Game::Managers::Cabinet::ECabinetComponent;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::Managers::InputManager::Signals::InputKeyDownSignal;
using Game::UI::Cabinet::UiCabinetIntemController;
using MapTest::CabinetKit;
namespace CabinetSignals = Game::UI::Cabinet::CabinetSignals;

// Each name is also the stem of the item's room objects, as in "VaseItem" and "VaseSpot". The
// order must match the prices {5, 10, 20, 40} that the test of locked and bought items pairs with
// these names by index.
constexpr const char* Items[] = {"Vase", "Clock", "Globe", "Statue"};

// Stars for the shipped prices (5, 10, 20, 40): levels 0 to 3 with 3 stars and level 4 with 2 are
// 14 stars, which buy the vase (5) but not the vase and the clock (15).
const std::vector<int> FourteenStars = {3, 3, 3, 3, 2};

// Fires the key straight on the world's bus. `someWindowOpen` is just what the signal claims: no
// window is opened or closed, so a test can send a key that says a window is open while the
// confirm window is shut.
void Press(CabinetKit& kit, PlayerActionTypes key, bool someWindowOpen = false) {
  kit.World->Bus().Fire(InputKeyDownSignal{key, someWindowOpen});
}

// The screen point of a world point through the room's camera, and of a button's centre.
Engine::Vec2 ScreenOfWorld(CabinetKit& kit, Engine::Vec3 world) {
  // A room object and a button can't be compared by position, since one is seen by the main camera
  // and the other belongs to a canvas. Both helpers therefore go to screen points, this one
  // through the main camera's view.
  auto& cameras = kit.World->Resolve<Game::Managers::CameraManager::CameraManager>();
  return cameras.GetMainCamera().GetView()->WorldToScreen(world, kit.World->engine->Screen());
}
Engine::Vec2 ScreenOfButton(UiCabinetIntemController& item) {
  // The button's own canvas does the conversion, so the item must stand below an object with a
  // Canvas.
  auto* canvas = item.GetGameObject().GetInParent<UI::Canvas>();
  return canvas->WorldToScreen(item.GetGameObject().Position());
}

// A hand-made item on the screen's canvas named `name`, over two objects of the room each with an
// old and a new sprite, built with `version`.
struct HandMadeItem {
  // The three pointers are null until MakeItem fills them and own nothing; they are good for as
  // long as the kit whose world created the objects.
  UiCabinetIntemController* Item = nullptr;
  Engine::GameObject* First = nullptr;
  Engine::GameObject* Second = nullptr;
};
// Builds the room objects and their sprites first, then the item with its button, and calls
// Construct last, when the targets, the mark and the build type are all set. The tests read the
// item's presence and price right after this returns.
HandMadeItem MakeItem(CabinetKit& kit, const std::string& name, Game::Configuration::GameBuildType build, bool dalvoOff) {
  auto& world = kit.World->engine->GetWorld();
  HandMadeItem made;
  made.First = &world.Create(name + "Item");
  made.First->SetPosition({2, 2, 0});
  // The hint offset goes on the first object because that one anchors the button: for the shipped
  // items the button stands at the first object's position with this y added, which here would be
  // 2 - 1 = 1.
  made.First->Add<CabinetComponent>().HintPosition = {0, -1, 0};
  made.Second = &world.Create(name + "Spot");
  // Half a unit above the first object, so that an effect position of y 2.5 can't be confused with
  // the first object's 2.
  made.Second->SetPosition({2, 2.5f, 0});
  for (Engine::GameObject* target : {made.First, made.Second})
    for (auto state : {ECabinetComponent::Old, ECabinetComponent::New}) {
      // Two targets times two states make four sprites, a pair under each target.
      auto& sprite = world.Create(state == ECabinetComponent::Old ? "Old" : "New");
      sprite.SetParent(target);
      sprite.Add<Render::SpriteRenderer>();
      sprite.Add<CabinetComponent>().ComponentState = state;
    }
  auto& object = world.Create(name);
  object.SetParent(&kit.Object("CabinetCanvas"));
  object.Add<UI::RectTransform>();
  object.Add<UI::Button>();
  auto& item = object.Add<UiCabinetIntemController>(*kit.World->tweens);
  // The order counts: the first target anchors the button and the second one is where the purchase
  // effect plays.
  item.TargetObjects = {Engine::Handle<Engine::GameObject>(made.First), Engine::Handle<Engine::GameObject>(made.Second)};
  item.DisableObjectIfDalvo = dalvoOff;
  // A copy, not a reference: changing its build type affects this one item and leaves the world's
  // GameVersion as it was for the shipped items.
  Game::Configuration::GameVersion version = kit.World->Resolve<Game::Configuration::GameVersion>();
  version.BuildType = build;
  // The item's bus is resolved from the cabinet's scope, in the same way as the tests below get
  // the bus on which they fire and hear the cabinet's signals.
  auto& scope = kit.Scope();
  item.Construct({scope.Resolve<DI::SignalBus>(), kit.Cabinet(), kit.World->Windows(), version,
                  &kit.World->Resolve<Game::Managers::CameraManager::MainCamera>()});
  made.Item = &item;
  return made;
}

// Compares addresses rather than names, so another item called the same would not pass for this
// one.
bool IsRegistered(CabinetKit& kit, const UiCabinetIntemController& item) {
  for (auto* button : kit.Cabinet().GetButtons())
    if (button == &item) return true;
  return false;
}

}  // namespace

TEST(CabinetController, ShowsTheHeaderAndTheStarsOfTheRecordsLessThePricesPaid) {
  CabinetKit kit;
  ASSERT_TRUE(kit.Open(FourteenStars));
  auto& controller = kit.Controller();
  EXPECT_EQ(controller.StarBalance(), 14);
  EXPECT_EQ(controller.GetStarBalance(), 14);
  EXPECT_EQ(controller._starBalanceText->GetText(), "14");
  EXPECT_EQ(controller._cabinetHeaderText->GetText(), kit.Text("ui.mainmenu.cabinetbutton"));
  // A key without a text may be shown as the key itself, as the hint does for the teapot. The
  // comparison above could then pass with no text at all; this one proves that a real text was
  // found.
  EXPECT_NE(controller._cabinetHeaderText->GetText(), "ui.mainmenu.cabinetbutton");

  // A purchase takes its price off; a language change renames the header.
  kit.Cabinet().UnlockItem("Vase", "5");
  EXPECT_EQ(controller._starBalanceText->GetText(), "9");
  kit.World->Resolve<Game::Localization::LocalizationSystem>().SelectAsset("de");
  EXPECT_EQ(controller._cabinetHeaderText->GetText(), kit.Text("ui.mainmenu.cabinetbutton"));
  EXPECT_NE(controller._cabinetHeaderText->GetText(), "") << "the German table names the cabinet";
}

TEST(CabinetController, APurchasesEffectPlaysTwoSecondsWhereTheBoughtItemsSecondObjectStands) {
  CabinetKit kit;
  ASSERT_TRUE(kit.Open(FourteenStars));
  auto& world = kit.World->engine->GetWorld();
  // No copy may exist yet, or the lookup after the purchase could find an older effect and prove
  // nothing.
  ASSERT_EQ(world.FindByName("FXCabinetOpen(Clone)"), nullptr);
  // TryBuy must say yes, 14 stars covering the price of 5, but it is UnlockItem that makes the
  // purchase, as the header's test shows by calling it alone.
  ASSERT_TRUE(kit.Cabinet().TryBuy("Vase", "5"));
  kit.Cabinet().UnlockItem("Vase", "5");
  Engine::GameObject* effect = world.FindByName("FXCabinetOpen(Clone)");
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->ActiveInHierarchy());
  const Engine::Vec3 spot = kit.Object("VaseSpot").Position();
  EXPECT_FLOAT_EQ(effect->Position().x, spot.x);
  EXPECT_FLOAT_EQ(effect->Position().y, spot.y);
  // The two checks stand 0.2 s on either side of the end, at 1.8 s and 1.8 + 0.4 = 2.2 s, so the
  // length of a frame doesn't decide the result.
  kit.StepSeconds(1.8);
  EXPECT_NE(world.FindByName("FXCabinetOpen(Clone)"), nullptr) << "still playing before 2 s";
  kit.StepSeconds(0.4);
  EXPECT_EQ(world.FindByName("FXCabinetOpen(Clone)"), nullptr) << "gone after 2 s";

  // An effect signal without a template to copy plays nothing and breaks nothing.
  kit.Controller().OpenFX = nullptr;
  kit.Scope().Resolve<DI::SignalBus>().Fire(CabinetSignals::CabinetStartFxSignal{{0, 0, 0}});
  EXPECT_EQ(world.FindByName("FXCabinetOpen(Clone)"), nullptr);
}

TEST(UiCabinetIntemController, ALockedItemShowsItsOldLookAndPriceOverItsItemAndABoughtOneItsNewLookWithoutButton) {
  CabinetKit kit;
  ASSERT_TRUE(kit.Ready());
  // The clock was bought on an earlier visit.
  kit.Record(FourteenStars);
  // The clock is bought on one visit and looked at on the next. This tests how an item builds
  // itself from a stored purchase, not how it reacts to one made in front of it.
  kit.World->Manager().ChangeState(Game::Managers::GameManager::GameState::Cabinet);
  // The scene takes a while to load after the change of state, so the world runs until the cabinet
  // is there before anything is bought in it. Reaching the limit of 600 fails the test.
  ASSERT_TRUE(kit.World->RunUntil([&] { return kit.World->engine->Scenes().IsLoaded("cabinet"); }, 600));
  kit.Cabinet().UnlockItem("Clock", "10");
  kit.World->Manager().ChangeState(Game::Managers::GameManager::GameState::Menu);
  // Opened without a list of stars, so the balance at the end has to come from the records made
  // above.
  ASSERT_TRUE(kit.Open());

  const int prices[] = {5, 10, 20, 40};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(Items[i]);
    UiCabinetIntemController& item = kit.Item(Items[i]);
    // The conversion to std::string matters: comparing two `const char*` would compare addresses,
    // not letters.
    const bool bought = std::string(Items[i]) == "Clock";
    EXPECT_EQ(item.IsUnlocked(), bought);
    EXPECT_EQ(item.Price(), prices[i]);
    EXPECT_EQ(item.Text->GetText(), std::to_string(prices[i]));
    EXPECT_EQ(item.GetGameObject().ActiveSelf(), !bought) << "a bought item has no button";
    // Exact values, because no fade may be left running: a stored purchase shows as a finished
    // look as soon as the screen is open.
    EXPECT_EQ(kit.NewAlpha(Items[i]), bought ? 1.0f : 0.0f);
    EXPECT_EQ(kit.OldAlpha(Items[i]), bought ? 0.0f : 1.0f);
    EXPECT_EQ(item.Renderers().size(), 2u) << "the old and the new sprite";
    EXPECT_EQ(IsRegistered(kit, item), !bought) << "only items for sale are registered";
    // The bought item's button is inactive, so the check of its place would say nothing and is
    // skipped.
    if (bought) continue;
    // The button sits where the item's first object and its offset show on the screen.
    Engine::Vec3 anchor = kit.Object(std::string(Items[i]) + "Item").Position();
    // Only the offset's y is added; an x in HintPosition would not be part of the expected place.
    anchor.y += kit.Object(std::string(Items[i]) + "Item").Get<CabinetComponent>()->HintPosition.y;
    const Engine::Vec2 expected = ScreenOfWorld(kit, anchor);
    const Engine::Vec2 seen = ScreenOfButton(item);
    // The two points come through different cameras, the main one for the room and the interface
    // camera for the canvas, so a difference of up to half a unit on the screen is let through.
    EXPECT_NEAR(seen.x, expected.x, 0.5);
    EXPECT_NEAR(seen.y, expected.y, 0.5);
    // Checked by itself, since a button at the wrong depth could still land on the right screen
    // point.
    EXPECT_EQ(item.GetGameObject().Position().z, 0.0f);
  }
  EXPECT_EQ(kit.Controller()._starBalanceText->GetText(), "4");
}

TEST(UiCabinetIntemController, PointingAtOrSelectingALockedItemPreviewsItsNewLookWithAHalfSecondFade) {
  // Enter and Leave are plain function pointers, which lambdas convert to as long as they capture
  // nothing; the item is therefore handed in as a parameter.
  struct Case {
    const char* Why;
    void (*Enter)(UiCabinetIntemController&);
    void (*Leave)(UiCabinetIntemController&);
  };
  const Case cases[] = {
      {"the pointer", [](UiCabinetIntemController& i) { i.OnPointerEnter(); },
       [](UiCabinetIntemController& i) { i.OnPointerExit(); }},
      {"the selection", [](UiCabinetIntemController& i) { i.OnSelect(); },
       [](UiCabinetIntemController& i) { i.OnDeselect(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    // A new kit for each case, so the second one doesn't start with the selection left behind by
    // the first.
    CabinetKit kit;
    ASSERT_TRUE(kit.Open());
    UiCabinetIntemController& globe = kit.Item("Globe");
    c.Enter(globe);
    // Half of the 0.5 s fade. The bounds of 0.2 and 0.8 are wide, so the test holds for a fade
    // that is not quite linear.
    kit.StepSeconds(0.25);
    EXPECT_GT(kit.NewAlpha("Globe"), 0.2f);
    EXPECT_LT(kit.NewAlpha("Globe"), 0.8f) << "fading, not at once";
    // The two looks are faded against each other: what the new one gains the old one loses, so
    // together they stay at 1 in the middle of the fade too.
    EXPECT_NEAR(kit.OldAlpha("Globe") + kit.NewAlpha("Globe"), 1.0f, 0.01f);
    // 0.25 + 0.35 = 0.6 s in all, past the end of the fade, so the values are now compared
    // exactly.
    kit.StepSeconds(0.35);
    EXPECT_EQ(kit.NewAlpha("Globe"), 1.0f);
    EXPECT_EQ(kit.OldAlpha("Globe"), 0.0f);
    EXPECT_EQ(kit.NewAlpha("Vase"), 0.0f) << "the other items keep their old look";
    c.Leave(globe);
    kit.StepSeconds(0.6);
    EXPECT_EQ(kit.NewAlpha("Globe"), 0.0f);
    EXPECT_EQ(kit.OldAlpha("Globe"), 1.0f);
    EXPECT_FALSE(globe.IsUnlocked()) << "a preview buys nothing";
  }
}

TEST(UiCabinetIntemController, ThePointerSelectsTheItemSoThatTheItemBeforeEndsItsPreview) {
  CabinetKit kit;
  ASSERT_TRUE(kit.Open());
  kit.Item("Clock").OnPointerEnter();
  EXPECT_EQ(kit.Events().CurrentSelected(), &kit.Item("Clock").GetGameObject());
  kit.StepSeconds(0.6);
  ASSERT_EQ(kit.NewAlpha("Clock"), 1.0f);
  // The clock gets no OnPointerExit here. Losing the selection to the statue is all that can end
  // its preview.
  kit.Item("Statue").OnPointerEnter();
  EXPECT_EQ(kit.Events().CurrentSelected(), &kit.Item("Statue").GetGameObject());
  kit.StepSeconds(0.6);
  EXPECT_EQ(kit.NewAlpha("Clock"), 0.0f) << "deselected";
  EXPECT_EQ(kit.NewAlpha("Statue"), 1.0f);
}

TEST(UiCabinetIntemController, ATapAsksTheConfirmWindowOnlyWhenTheStarsCoverThePrice) {
  struct Case {
    std::vector<int> Stars;
    const char* Item;
    bool Asks;
    const char* Why;
  };
  // The cases sit around the edge of the rule, balance >= price: 0 and 3 stars against 5, 3 + 2 =
  // 5 against 5, and 14 stars against 10 and against 20.
  const Case cases[] = {
      {{}, "Vase", false, "no completed levels: balance 0"},
      {{3}, "Vase", false, "3 stars for a price of 5"},
      {{3, 2}, "Vase", true, "exactly the price"},
      {FourteenStars, "Clock", true, "more than the price"},
      {FourteenStars, "Globe", false, "6 short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    CabinetKit kit;
    ASSERT_TRUE(kit.Open(c.Stars));
    auto& item = kit.Item(c.Item);
    // Cleared after the screen has opened, so that just the tap's own sound is compared below.
    kit.Sounds.clear();
    item.Button()->Click();
    EXPECT_EQ(kit.IsOpen(kit.Confirm()), c.Asks);
    // The whole list is compared, so a second click sound would fail as well as a missing one.
    EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick}) << "the tap sounds either way";
    if (c.Asks) {
      EXPECT_EQ(kit.Confirm().CurrentItem(), std::string(c.Item));
      EXPECT_EQ(kit.Confirm().CurrentPrice(), std::to_string(item.Price()));
    }
    EXPECT_FALSE(item.IsUnlocked()) << "nothing is bought before yes";
  }
}

TEST(UiCabinetIntemController, YesBuysTheItemFadesInItsNewLookHidesItsButtonAndLeavesTheOthersForSale) {
  CabinetKit kit;
  ASSERT_TRUE(kit.Open(FourteenStars));
  auto& scopeBus = kit.Scope().Resolve<DI::SignalBus>();
  // Declared before the subscription, so it is destroyed after it: the handler writes into this
  // list by reference.
  std::vector<Engine::Vec3> effects;
  DI::Subscription fx = scopeBus.Subscribe<CabinetSignals::CabinetStartFxSignal>(
      [&](const CabinetSignals::CabinetStartFxSignal& s) { effects.push_back(s.Position); });
  kit.Item("Vase").OnPointerEnter();
  kit.Item("Vase").Button()->Click();
  ASSERT_TRUE(kit.IsOpen(kit.Confirm()));
  kit.StepSeconds(0.3);
  kit.Confirm().OnYesClick();
  EXPECT_FALSE(kit.IsOpen(kit.Confirm()));
  EXPECT_TRUE(kit.Item("Vase").IsUnlocked());
  EXPECT_TRUE(kit.Cabinet().IsUnlocked("Vase"));
  EXPECT_FALSE(kit.Item("Vase").GetGameObject().ActiveSelf());
  EXPECT_EQ(kit.Controller()._starBalanceText->GetText(), "9");
  // One purchase, one effect. The size is asserted because the next lines read the first element.
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_FLOAT_EQ(effects[0].x, kit.Object("VaseSpot").Position().x);
  EXPECT_FLOAT_EQ(effects[0].y, kit.Object("VaseSpot").Position().y);
  // 0.6 s is longer than the half-second fade, so each look below has come to rest and can be
  // compared exactly.
  kit.StepSeconds(0.6);
  EXPECT_EQ(kit.NewAlpha("Vase"), 1.0f) << "the new look stays after the selection moved on";
  EXPECT_EQ(kit.OldAlpha("Vase"), 0.0f);
  for (const char* other : {"Clock", "Globe", "Statue"}) {
    SCOPED_TRACE(other);
    EXPECT_TRUE(kit.Item(other).GetGameObject().ActiveSelf());
    EXPECT_TRUE(IsRegistered(kit, kit.Item(other))) << "registered again after the purchase";
    // The first one for sale takes the selection, which previews it.
    const bool selected = std::string(other) == "Clock";
    // Compares two booleans, which checks both sides at once: the clock must be the selected item,
    // and the globe and the statue must not be.
    EXPECT_EQ(kit.Events().CurrentSelected() == &kit.Item(other).GetGameObject(), selected);
    EXPECT_EQ(kit.NewAlpha(other), selected ? 1.0f : 0.0f);
  }
  // The pointer leaving a bought item leaves its new look alone.
  kit.Item("Vase").OnPointerExit();
  // Both ways of ending a preview are tried, because for an item still for sale each of them
  // brings the old look back.
  kit.Item("Vase").OnDeselect();
  kit.StepSeconds(0.6);
  EXPECT_EQ(kit.NewAlpha("Vase"), 1.0f);
  // Nine stars now: the clock (10) is out of reach.
  kit.Item("Clock").Button()->Click();
  EXPECT_FALSE(kit.IsOpen(kit.Confirm()));
}

TEST(UiCabinetIntemController, AnItemWithoutSettingsCostsNothingAndOpensTheWindowOnAnEmptyBalance) {
  CabinetKit kit;
  ASSERT_TRUE(kit.Open());
  // The mark is set but has no effect in a Yurn build, so the item is present and can be tapped.
  HandMadeItem teapot = MakeItem(kit, "Teapot", Game::Configuration::GameBuildType::Yurn, true);
  EXPECT_EQ(teapot.Item->Price(), 0);
  EXPECT_TRUE(teapot.Item->GetGameObject().ActiveSelf());
  // The same edge as a balance equal to the price: 0 stars cover a price of 0, so the window
  // opens.
  teapot.Item->Button()->Click();
  EXPECT_TRUE(kit.IsOpen(kit.Confirm()));
  EXPECT_EQ(kit.Confirm().CurrentPrice(), "0");
  EXPECT_EQ(teapot.Item->GetEffectPosition().y, 2.5f) << "the second object";
}

TEST(UiCabinetIntemController, InADalvoBuildAMarkedItemIsAbsentWithoutButtonOrRegistration) {
  struct Case {
    Game::Configuration::GameBuildType Build;
    bool Marked;
    bool Present;
  };
  using Game::Configuration::GameBuildType;
  // An item goes only when both facts hold, the Dalvo build and the mark. The second row drops the
  // mark, and the last two keep it and change the build.
  const Case cases[] = {
      {GameBuildType::Dalvo, true, false},
      {GameBuildType::Dalvo, false, true},
      {GameBuildType::Yurn, true, true},
      {GameBuildType::All, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.Build) << " marked " << c.Marked);
    CabinetKit kit;
    ASSERT_TRUE(kit.Open());
    HandMadeItem made = MakeItem(kit, "Teapot", c.Build, c.Marked);
    EXPECT_EQ(made.Item->GetGameObject().ActiveSelf(), c.Present);
    EXPECT_EQ(made.First->ActiveSelf(), c.Present);
    EXPECT_EQ(made.Second->ActiveSelf(), c.Present);
    EXPECT_EQ(IsRegistered(kit, *made.Item), c.Present);
    // An absent item hears no purchase.
    kit.Cabinet().UnlockItem("Vase", "0");
    EXPECT_EQ(IsRegistered(kit, *made.Item), c.Present);
    EXPECT_EQ(made.Item->IsUnlocked(), false);
  }
}

TEST(UiCabinetIntemController, WithNothingSelectedAnyKeySelectsTheFirstItemForSaleAndAcceptSounds) {
  CabinetKit kit;
  ASSERT_TRUE(kit.Open(FourteenStars));
  ASSERT_EQ(kit.Events().CurrentSelected(), &kit.Item("Vase").GetGameObject()) << "the first item for sale";
  // Opening the screen has already selected the vase, so the selection is cleared to give the key
  // something to put back.
  kit.Events().ClearSelected();
  kit.Sounds.clear();
  // Square neither accepts nor moves the selection, so what happens here would follow any key.
  Press(kit, PlayerActionTypes::Square);
  EXPECT_EQ(kit.Events().CurrentSelected(), &kit.Item("Vase").GetGameObject());
  EXPECT_TRUE(kit.Sounds.empty()) << "only Accept sounds";
  kit.StepSeconds(0.6);
  EXPECT_EQ(kit.NewAlpha("Vase"), 1.0f) << "the selection previews";

  // Accept: the press reaches the selected button, and the items sound the click.
  kit.Sounds.clear();
  Press(kit, PlayerActionTypes::Accept);
  EXPECT_TRUE(kit.IsOpen(kit.Confirm()));
  EXPECT_EQ(kit.Confirm().CurrentItem(), std::string("Vase"));
  ASSERT_FALSE(kit.Sounds.empty());
  // The number of clicks is left open, since the pressed button and the items may each sound one;
  // what counts is that no other clip is heard.
  for (EUIAudioClip clip : kit.Sounds) EXPECT_EQ(clip, EUIAudioClip::ButtonClick);

  // Once the window has gone, a key that says a window is open only puts a selection back.
  kit.World->Windows().Hide(kit.Confirm());
  kit.StepSeconds(0.2);
  kit.Sounds.clear();
  kit.Events().ClearSelected();
  // Right puts back the first item for sale and doesn't go on to the next one in the same press.
  Press(kit, PlayerActionTypes::Right, true);
  EXPECT_EQ(kit.Events().CurrentSelected(), &kit.Item("Vase").GetGameObject());
  // The vase is selected and 14 stars cover its price of 5, so nothing but the key's claim that a
  // window is open keeps the confirm window shut and the click silent.
  Press(kit, PlayerActionTypes::Accept, true);
  EXPECT_TRUE(kit.Sounds.empty());
  EXPECT_FALSE(kit.IsOpen(kit.Confirm()));
  EXPECT_FALSE(kit.Item("Vase").IsUnlocked());
}

TEST(UiCabinetCanvas, DrawsThroughTheInterfaceCameraAndMovesThePadsSelectionAmongThePriceButtons) {
  CabinetKit kit;
  ASSERT_TRUE(kit.Open());
  auto& canvasObject = kit.Object("CabinetCanvas");
  auto* cabinetCanvas = canvasObject.Get<Game::UI::GameCanvas::UiCabinetCanvas>();
  ASSERT_NE(cabinetCanvas, nullptr);
  auto& cameras = kit.World->Resolve<Game::Managers::CameraManager::CameraManager>();
  EXPECT_EQ(canvasObject.Get<UI::Canvas>()->WorldCamera(), cameras.GetInterfaceCamera().GetView()->GetEngineCamera());

  // The items were placed once the screen was built: moved away, a new announcement puts them back.
  UiCabinetIntemController& vase = kit.Item("Vase");
  const Engine::Vec3 placed = vase.GetGameObject().Position();
  vase.GetGameObject().SetPosition({0, 0, 0});
  // The items place themselves while the signal is being handled: no time is stepped before the
  // positions are read.
  kit.Scope().Resolve<DI::SignalBus>().Fire(CabinetSignals::CabinetItemPositionUpdateSignal{});
  EXPECT_NEAR(vase.GetGameObject().Position().x, placed.x, 0.01);
  EXPECT_NEAR(vase.GetGameObject().Position().y, placed.y, 0.01);

  // Left and right walk the buttons by their places on the screen, the nearest one straight ahead
  // first: from the vase past the clock (higher up) to the globe, then the statue, and back.
  kit.Events().SetSelected(&kit.Item("Vase").GetGameObject());
  Press(kit, PlayerActionTypes::Right);
  EXPECT_EQ(kit.Events().CurrentSelected(), &kit.Item("Globe").GetGameObject());
  Press(kit, PlayerActionTypes::Right);
  EXPECT_EQ(kit.Events().CurrentSelected(), &kit.Item("Statue").GetGameObject());
  Press(kit, PlayerActionTypes::Left);
  EXPECT_EQ(kit.Events().CurrentSelected(), &kit.Item("Globe").GetGameObject());
  // The statue lies to the right of the globe, as the presses above showed, so without the flag
  // this press would have moved the selection.
  Press(kit, PlayerActionTypes::Right, true);
  EXPECT_EQ(kit.Events().CurrentSelected(), &kit.Item("Globe").GetGameObject()) << "not while a window is open";
}

TEST(UICabinetHint, IsPlacedHiddenShowsTheItemsTextAndFadesOutInAThirdOfASecond) {
  CabinetKit kit;
  ASSERT_TRUE(kit.Open());
  auto* hint = kit.Object("CabinetCanvas").Find("Hint")->Get<UICabinetHint>();
  ASSERT_NE(hint, nullptr);
  ASSERT_NE(hint->CanvasGroup(), nullptr);
  EXPECT_EQ(hint->CanvasGroup()->Alpha(), 0.0f) << "nothing shows it";
  EXPECT_EQ(hint->_localizationPrefix, "ui.cabinet.item.");
  hint->_localizationKey = "Globe";
  // Localize joins the prefix and the key, here "ui.cabinet.item." and "Globe", and looks up the
  // result. It is called again after each change of the key.
  hint->Localize();
  EXPECT_EQ(hint->Text->GetText(), kit.Text("ui.cabinet.item.Globe"));
  hint->_localizationKey = "Teapot";
  hint->Localize();
  EXPECT_EQ(hint->Text->GetText(), "ui.cabinet.item.Teapot") << "an item without a text shows its key";

  // The hint starts at alpha 0, where a fade-out could not be seen, so it is made visible by hand
  // first.
  hint->CanvasGroup()->SetAlpha(1);
  hint->HideHint();
  // 0.15 s is a little under half of the third of a second. The next step brings the total to 0.15
  // + 0.2 = 0.35 s, just past the end at about 0.333 s.
  kit.StepSeconds(0.15);
  EXPECT_GT(hint->CanvasGroup()->Alpha(), 0.1f);
  EXPECT_LT(hint->CanvasGroup()->Alpha(), 0.9f);
  kit.StepSeconds(0.2);
  EXPECT_EQ(hint->CanvasGroup()->Alpha(), 0.0f);
}
