/*
 * Drives a slider and a toggle by touches and by direct calls, and checks their values, their
 * looks and what their listeners hear. Touch queues one touch in the headless back end and runs a
 * frame, so a press, drag and release is a series of calls. The listeners log into vectors, which
 * lets the tests tell a real change from a repeated set. The last test uses the same controls to
 * check the event system's selection.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiFixture.h"

using namespace UI;

namespace {

// A 200×40 slider at (100, 100) with a fill and a knob, and a 50×50 toggle at (400, 100), on a canvas
// with an event system; touches come in through the headless back end.
struct ControlsFixture : UiFixture {
  Canvas* Root;
  Slider* Bar;
  RectTransform* Fill;
  RectTransform* Knob;
  Toggle* Switch;
  Engine::GameObject* OnLook;
  Engine::GameObject* OffLook;
  std::vector<float> Values;
  std::vector<bool> States;
  // Held as members so that the subscriptions last as long as the fixture, whose `this` the
  // listeners capture.
  Engine::Subscription ValueListener, StateListener;

  ControlsFixture() {
    World().Create("EventSystem").Add<EventSystem>();
    Root = &AddCanvas("Canvas");
    auto& bar = AddElement("Slider", Root->GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 40});
    bar.GetGameObject().Add<Image>();
    Bar = &bar.GetGameObject().Add<Slider>();
    Fill = &AddElement("Fill", bar.GetGameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {}, {});
    // The knob is as high as the bar and 20 wide. The slider moves it by setting both of its x
    // anchors to the value, and stretches the fill by its right anchor.
    Knob = &AddElement("Knob", bar.GetGameObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {20, 0});
    Bar->SetFillRect(Fill);
    Bar->SetHandleRect(Knob);
    ValueListener = Bar->AddListener([this](float v) { Values.push_back(v); });

    auto& toggle = AddElement("Toggle", Root->GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {400, 100}, {50, 50});
    toggle.GetGameObject().Add<Image>();
    Switch = &toggle.GetGameObject().Add<Toggle>();
    OnLook = &World().Create("On", &toggle.GetGameObject());
    OffLook = &World().Create("Off", &toggle.GetGameObject());
    Switch->SetOnGraphic(OnLook);
    Switch->SetOffGraphic(OffLook);
    StateListener = Switch->AddListener([this](bool on) { States.push_back(on); });
    // Lays everything out once, so that the first touch already meets placed controls.
    System.Layout();
  }
  Engine::HeadlessBackend& Backend() { return static_cast<Engine::HeadlessBackend&>(engine->Backend()); }
  void Touch(Engine::TouchPhase phase, Engine::Vec2 at) {
    Backend().Next().Touches.push_back({0, phase, at, {}});
    Step();
  }
};

}  // namespace

TEST(Slider, SetValueClampsAndTellsListenersOnlyOfChanges) {
  ControlsFixture f;
  struct Case {
    float Set;
    float Expected;
    bool Heard;
  };
  // The value carries over from case to case and is clamped before it is compared: 1.7 changes it
  // to 1 and is heard, while 1.2 also clamps to 1 and is not.
  const Case cases[] = {{0.25f, 0.25f, true}, {0.25f, 0.25f, false}, {1.7f, 1.0f, true},
                        {1.2f, 1.0f, false},  {-3.0f, 0.0f, true},   {0.5f, 0.5f, true}};
  for (const auto& c : cases) {
    f.Values.clear();
    f.Bar->SetValue(c.Set);
    EXPECT_FLOAT_EQ(f.Bar->Value(), c.Expected) << c.Set;
    EXPECT_EQ(f.Values.size(), c.Heard ? 1u : 0u) << c.Set;
    if (c.Heard && !f.Values.empty()) {
      EXPECT_FLOAT_EQ(f.Values[0], c.Expected);
    }
  }
  // The fill reaches the value and the knob sits on it.
  EXPECT_FLOAT_EQ(f.Fill->AnchorMax().x, 0.5f);
  EXPECT_FLOAT_EQ(f.Knob->AnchorMin().x, 0.5f);
  EXPECT_FLOAT_EQ(f.Knob->AnchorMax().x, 0.5f);
}

TEST(Slider, APressAndItsDragFollowThePointerUntilTheRelease) {
  ControlsFixture f;
  // The value is the pointer's way along the bar: (150 - 100) / 200 = 0.25. The press alone sets
  // it, without a drag.
  f.Touch(Engine::TouchPhase::Began, {150, 120});
  EXPECT_TRUE(f.Bar->IsDragged());
  EXPECT_FLOAT_EQ(f.Bar->Value(), 0.25f);
  // Past either end the value stays at that end; off the bar vertically it still follows.
  f.Touch(Engine::TouchPhase::Moved, {250, 300});
  EXPECT_FLOAT_EQ(f.Bar->Value(), 0.75f);
  f.Touch(Engine::TouchPhase::Moved, {900, 120});
  EXPECT_FLOAT_EQ(f.Bar->Value(), 1.0f);
  f.Touch(Engine::TouchPhase::Moved, {10, 120});
  EXPECT_FLOAT_EQ(f.Bar->Value(), 0.0f);
  f.Touch(Engine::TouchPhase::Ended, {10, 120});
  EXPECT_FALSE(f.Bar->IsDragged());
  // Four values for five touches: the release at the place of the last move changes nothing and is
  // not reported.
  EXPECT_EQ(f.Values, (std::vector<float>{0.25f, 0.75f, 1.0f, 0.0f}));
  // A move after the release, and a drag that began elsewhere, leave it alone.
  f.Touch(Engine::TouchPhase::Moved, {200, 120});
  // What counts is where the press began. This finger passes over the bar later but did not take
  // hold of it.
  f.Touch(Engine::TouchPhase::Began, {600, 500});
  f.Touch(Engine::TouchPhase::Moved, {200, 120});
  f.Touch(Engine::TouchPhase::Ended, {200, 120});
  EXPECT_FLOAT_EQ(f.Bar->Value(), 0.0f);
}

TEST(Slider, ALockedSliderIgnoresThePointerButNotCode) {
  ControlsFixture f;
  auto& group = f.Root->GetGameObject().Add<CanvasGroup>();
  group.SetInteractable(false);
  f.Touch(Engine::TouchPhase::Began, {150, 120});
  f.Touch(Engine::TouchPhase::Moved, {250, 120});
  f.Touch(Engine::TouchPhase::Ended, {250, 120});
  EXPECT_FLOAT_EQ(f.Bar->Value(), 0.0f);
  // The group is unlocked again so that the next press is refused by the slider's own flag alone.
  group.SetInteractable(true);
  f.Bar->SetInteractable(false);
  f.Touch(Engine::TouchPhase::Began, {150, 120});
  EXPECT_FLOAT_EQ(f.Bar->Value(), 0.0f);
  f.Touch(Engine::TouchPhase::Ended, {150, 120});
  // Three steps give 0.3, a tenth each. Stepping works although the slider is still locked, and
  // five steps down from 0.3 stop at 0.
  f.Bar->Step(3);
  EXPECT_FLOAT_EQ(f.Bar->Value(), 0.3f);
  f.Bar->Step(-5);
  EXPECT_FLOAT_EQ(f.Bar->Value(), 0.0f);
}

TEST(Toggle, AClickFlipsItAndCodeTellsListenersOnlyOfChanges) {
  ControlsFixture f;
  // A new toggle is off, and the two graphics are already switched to match before any click.
  EXPECT_FALSE(f.OnLook->ActiveSelf());
  EXPECT_TRUE(f.OffLook->ActiveSelf());
  f.Touch(Engine::TouchPhase::Began, {420, 120});
  f.Touch(Engine::TouchPhase::Ended, {420, 120});
  EXPECT_TRUE(f.Switch->IsOn());
  EXPECT_TRUE(f.OnLook->ActiveSelf());
  EXPECT_FALSE(f.OffLook->ActiveSelf());
  f.Switch->SetIsOn(true);  // no change: nobody hears it
  f.Switch->SetIsOn(false);
  // A press that slides off before the release does not flip it.
  f.Touch(Engine::TouchPhase::Began, {420, 120});
  // The toggle covers x 400 to 450, so this release is outside it. The flip belongs to the click,
  // not to the press.
  f.Touch(Engine::TouchPhase::Ended, {700, 500});
  EXPECT_FALSE(f.Switch->IsOn());
  // One entry from the click and one from SetIsOn(false); the repeated set and the press that slid
  // off left none.
  EXPECT_EQ(f.States, (std::vector<bool>{true, false}));
  // Locked, the pointer cannot flip it; code still can.
  f.Switch->SetInteractable(false);
  f.Touch(Engine::TouchPhase::Began, {420, 120});
  f.Touch(Engine::TouchPhase::Ended, {420, 120});
  EXPECT_FALSE(f.Switch->IsOn());
  f.Switch->Flip();
  EXPECT_TRUE(f.Switch->IsOn());
}

TEST(EventSystem, TheSelectionIsKeptUntilClearedAndASelectedControlThatIsDestroyedLeavesNoSelection) {
  ControlsFixture f;
  auto* events = f.World().FindFirst<EventSystem>();
  // Has to stop the test on failure, since the pointer is dereferenced below.
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->CurrentSelected(), nullptr);
  events->SetSelected(&f.Bar->GetGameObject());
  f.Step();
  EXPECT_EQ(events->CurrentSelected(), &f.Bar->GetGameObject());
  events->ClearSelected();
  EXPECT_EQ(events->CurrentSelected(), nullptr);
  events->SetSelected(&f.Switch->GetGameObject());
  f.World().Destroy(f.Switch->GetGameObject());
  // The selection is checked after a frame has run on the destroyed object; it must read as null,
  // not as a stale pointer.
  f.Step();
  EXPECT_EQ(events->CurrentSelected(), nullptr);
}
