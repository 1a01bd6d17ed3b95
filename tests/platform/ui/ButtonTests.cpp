/*
 * Drives buttons in two ways and checks what their listeners hear: by calling Click() directly,
 * and by sending touches through the headless back end for the event system to turn into clicks. A
 * touch is queued and a frame is stepped; a press on Began and a release on Ended over the same
 * button make a click. The fixture's own listener is added first and writes "click" to Heard, so
 * "click" leads the expected lists when tests add listeners of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiFixture.h"

using namespace UI;

namespace {

// A canvas with an event system and a 100×100 button at (100, 100); touches go in through the
// headless back end, as the platform delivers them.
struct ButtonFixture : UiFixture {
  Canvas* Root;
  Button* Target;
  std::vector<std::string> Heard;
  // A member rather than a local of the constructor, so that the subscription lasts as long as the
  // fixture.
  Engine::Subscription Listener;

  ButtonFixture() {
    World().Create("EventSystem").Add<EventSystem>();
    Root = &AddCanvas("Canvas");
    Target = &AddButton("Button", Root->GetGameObject(), {100, 100});
    Listener = Target->AddListener([this] { Heard.push_back("click"); });
  }
  // Anchors and pivot are all at the lower left, so `at` is the button's lower-left corner. The
  // Image gives the pointer something to hit: with its raycast target off, the button gets no
  // clicks.
  Button& AddButton(const std::string& name, Engine::GameObject& parent, Engine::Vec2 at) {
    auto& rect = AddElement(name, parent, {0, 0}, {0, 0}, {0, 0}, at, {100, 100});
    rect.GetGameObject().Add<Image>();
    return rect.GetGameObject().Add<Button>();
  }
  // Hides the base fixture's Backend member, which other tests read frames from. The cast is
  // unchecked, so the engine must have been built with a HeadlessBackend.
  Engine::HeadlessBackend& Backend() { return static_cast<Engine::HeadlessBackend&>(engine->Backend()); }
  // Queues the touch for the coming frame and then runs that frame, so each call is one phase in a
  // frame of its own.
  void Touch(Engine::TouchPhase phase, Engine::Vec2 at) {
    Backend().Next().Touches.push_back({0, phase, at, {}});
    Step();
  }
  void Tap(Engine::Vec2 down, Engine::Vec2 up) {
    Touch(Engine::TouchPhase::Began, down);
    Touch(Engine::TouchPhase::Ended, up);
  }
};

// The button covers 100 to 200 on both axes: this is its centre, and Beside lies on the same row,
// 150 pixels past its right edge.
constexpr Engine::Vec2 OnButton{150, 150};
constexpr Engine::Vec2 Beside{350, 150};

}  // namespace

TEST(Button, ListenersRunInAddOrderAndLeaveWithTheirSubscriptions) {
  ButtonFixture f;
  std::vector<std::string>& heard = f.Heard;
  auto second = f.Target->AddListener([&] { heard.push_back("second"); });
  // Declared outside the listener that fills it, so the subscription outlives the click in which
  // it is made. Its IsActive check also keeps the second click from adding the listener again.
  Engine::Subscription late;
  auto third = f.Target->AddListener([&] {
    heard.push_back("third");
    // Added during a click: first heard at the next one.
    if (!late.IsActive()) late = f.Target->AddListener([&] { heard.push_back("late"); });
  });
  f.Target->Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"click", "second", "third"}));

  heard.clear();
  second.Unsubscribe();
  f.Target->Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"click", "third", "late"}));

  heard.clear();
  // This drops the fixture's own "click" listener too, which is why nothing at all is heard
  // afterwards.
  f.Target->RemoveAllListeners();
  EXPECT_FALSE(f.Target->HasListeners());
  f.Target->Click();
  EXPECT_TRUE(heard.empty());
  third.Unsubscribe();  // an ended list forgets quietly
}

TEST(Button, RemovingEveryListenerDuringAClickLetsThatClickFinish) {
  ButtonFixture f;
  // Runs between the fixture's listener and `after`, so the list is emptied while it is being
  // walked. The running click still reaches `after`; the next one reaches nobody.
  auto clear = f.Target->AddListener([&] { f.Target->RemoveAllListeners(); });
  auto after = f.Target->AddListener([&] { f.Heard.push_back("after"); });
  f.Target->Click();
  EXPECT_EQ(f.Heard, (std::vector<std::string>{"click", "after"}));
  f.Heard.clear();
  f.Target->Click();
  EXPECT_TRUE(f.Heard.empty());
}

TEST(Button, AClickFromCodeRunsEvenWhenThePointerCouldNotClickIt) {
  ButtonFixture f;
  // Interactability is a condition on the pointer's path only. Click() does not consult it, so
  // code that must respect it has to ask IsInteractableNow() first.
  f.Target->SetInteractable(false);
  EXPECT_FALSE(f.Target->IsInteractableNow());
  f.Target->Click();
  EXPECT_EQ(f.Heard.size(), 1u);
}

TEST(EventSystem, APressAndReleaseOverTheSameButtonClicksItWhileItCanBeClicked) {
  struct Case {
    const char* Name;
    // A plain function pointer, so the lambdas in the table capture nothing and get the fixture as
    // an argument.
    void (*Setup)(ButtonFixture& f);
    Engine::Vec2 Down, Up;
    bool Clicked;
  };
  // A click needs both ends on the button, but not at the same point: sliding from (110, 110) to
  // (190, 190) stays inside 100 to 200 and still clicks. The covering cases differ in whether the
  // thing on top takes the hit; if it does, the button below gets nothing.
  const Case cases[] = {
      {"tap on it", [](ButtonFixture&) {}, OnButton, OnButton, true},
      {"released beside it", [](ButtonFixture&) {}, OnButton, Beside, false},
      {"pressed beside it, released on it", [](ButtonFixture&) {}, Beside, OnButton, false},
      {"slid within it", [](ButtonFixture&) {}, {110, 110}, {190, 190}, true},
      {"not interactable", [](ButtonFixture& f) { f.Target->SetInteractable(false); }, OnButton, OnButton, false},
      {"switched off", [](ButtonFixture& f) { f.Target->SetEnabled(false); }, OnButton, OnButton, false},
      {"group above not interactable",
       [](ButtonFixture& f) { f.Root->GetGameObject().Add<CanvasGroup>().SetInteractable(false); }, OnButton, OnButton,
       false},
      {"its picture takes no rays",
       [](ButtonFixture& f) { f.Target->GetGameObject().Get<Image>()->SetRaycastTarget(false); }, OnButton, OnButton,
       false},
      {"its label is hit",
       [](ButtonFixture& f) {
         // The label lies over the whole button and takes the hit itself, so the click has to find
         // its way from the child up to the button.
         f.AddStretched("Label", f.Target->GetGameObject()).GetGameObject().Add<Image>();
       },
       OnButton, OnButton, true},
      {"covered by a later panel",
       [](ButtonFixture& f) { f.AddStretched("Panel", f.Root->GetGameObject()).GetGameObject().Add<Image>(); }, OnButton,
       OnButton, false},
      {"covered by a panel that takes no rays",
       [](ButtonFixture& f) {
         f.AddStretched("Panel", f.Root->GetGameObject()).GetGameObject().Add<Image>().SetRaycastTarget(false);
       },
       OnButton, OnButton, true},
      {"covered by a panel whose group lets rays through",
       [](ButtonFixture& f) {
         // The image alone would block, as in the plain panel case; the group on the same object
         // is what lets the touch pass.
         auto& panel = f.AddStretched("Panel", f.Root->GetGameObject()).GetGameObject();
         panel.Add<Image>();
         panel.Add<CanvasGroup>().SetBlocksRaycasts(false);
       },
       OnButton, OnButton, true},
      {"covered by a canvas sorted above",
       [](ButtonFixture& f) {
         auto& top = f.AddCanvas("Top", 5);
         f.AddStretched("Panel", top.GetGameObject()).GetGameObject().Add<Image>();
       },
       OnButton, OnButton, false},
      {"under a canvas sorted below",
       [](ButtonFixture& f) {
         auto& below = f.AddCanvas("Below", -5);
         f.AddStretched("Panel", below.GetGameObject()).GetGameObject().Add<Image>();
       },
       OnButton, OnButton, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ButtonFixture f;
    c.Setup(f);
    // Setup may have added canvases and panels; laying them out here puts their rects in place
    // before the first touch looks for a target.
    f.System.Layout();
    f.Touch(Engine::TouchPhase::Began, c.Down);
    EXPECT_TRUE(f.Heard.empty()) << "a press alone never clicks";
    f.Touch(Engine::TouchPhase::Ended, c.Up);
    EXPECT_EQ(f.Heard.size(), c.Clicked ? 1u : 0u);
    // Holds for every case, also when the release lands beside the button: a press may not outlive
    // its touch.
    EXPECT_FALSE(f.Target->IsPressed());
  }
}

TEST(EventSystem, APressHoldsTheButtonUntilItsReleaseAndACancelledTouchNeverClicks) {
  ButtonFixture f;
  f.Touch(Engine::TouchPhase::Began, OnButton);
  EXPECT_TRUE(f.Target->IsPressed());
  // A resting finger neither releases the button nor presses it a second time.
  f.Touch(Engine::TouchPhase::Stationary, OnButton);
  EXPECT_TRUE(f.Target->IsPressed());
  f.Touch(Engine::TouchPhase::Canceled, OnButton);
  EXPECT_FALSE(f.Target->IsPressed());
  EXPECT_TRUE(f.Heard.empty());
  // A release without a press is nobody's.
  f.Touch(Engine::TouchPhase::Ended, OnButton);
  EXPECT_TRUE(f.Heard.empty());
  // An ordinary tap still gives exactly one click, so neither the cancelled touch nor the stray
  // release left any state behind.
  f.Tap(OnButton, OnButton);
  EXPECT_EQ(f.Heard.size(), 1u);
}

TEST(EventSystem, AListenerMayDeactivateOrDestroyItsOwnButton) {
  ButtonFixture f;
  // Runs after the fixture's listener, so the first tap is counted before the button disappears.
  // It changes the object while the event system is still delivering the click to it.
  auto hide = f.Target->AddListener([&] { f.Target->GetGameObject().SetActive(false); });
  f.Tap(OnButton, OnButton);
  EXPECT_EQ(f.Heard.size(), 1u);
  f.Tap(OnButton, OnButton);
  EXPECT_EQ(f.Heard.size(), 1u) << "an inactive button is not hit";

  ButtonFixture g;
  // Target must not be read once the object is gone, so the checks after the tap look at Heard,
  // and the second tap uses coordinates alone.
  auto destroy = g.Target->AddListener([&] { g.World().Destroy(g.Target->GetGameObject()); });
  g.Tap(OnButton, OnButton);
  EXPECT_EQ(g.Heard.size(), 1u);
  g.Tap(OnButton, OnButton);  // gone by now
  EXPECT_EQ(g.Heard.size(), 1u);

  // Destroyed between press and release: the release finds nobody.
  ButtonFixture h;
  h.Touch(Engine::TouchPhase::Began, OnButton);
  h.World().Destroy(h.Target->GetGameObject());
  // Gives the destruction a frame to take effect while the press is still held, so the event
  // system meets the release with its pressed button gone.
  h.Step();
  h.Touch(Engine::TouchPhase::Ended, OnButton);
  EXPECT_TRUE(h.Heard.empty());
}
