/*
 * Plays mouse and touch input frame by frame against two images and checks which pointer events
 * each one hears, and in what order. A Frame says what the pointer does, Play hands it to the
 * headless back end and runs one step, and the recorders on both images append to one shared list
 * that the tests compare as a whole. Sharing the list means the order of events between A and B is
 * checked too. The later tests switch an image on or off, or destroy it, between frames to see
 * what hovering makes of that.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiFixture.h"

using namespace UI;

namespace {

// Writes every pointer event it hears as "<object> <event>".
class Recorder final : public Engine::Component, public IPointerHandler {
 public:
  explicit Recorder(std::vector<std::string>& heard) : _heard(heard) {}
  void OnPointerDown() override { Note("down"); }
  void OnPointerUp() override { Note("up"); }
  void OnPointerClick() override { Note("click"); }
  void OnPointerEnter() override { Note("enter"); }
  void OnPointerExit() override { Note("exit"); }

 private:
  // The name is read when the event arrives, and both recorders push to the same vector, so the
  // list keeps the order across objects.
  void Note(const char* what) { _heard.push_back(GetGameObject().Name() + " " + what); }
  std::vector<std::string>& _heard;
};

// A covers x 100 to 200 and B x 300 to 400, both y 100 to 200: the first two points are the
// centres of the images, the third lies outside both.
constexpr Engine::Vec2 OnA{150, 150};
constexpr Engine::Vec2 OnB{350, 150};
constexpr Engine::Vec2 Nowhere{600, 500};

// One frame of pointer input: where the mouse is (none: no mouse), and at most one touch.
struct Frame {
  std::optional<Engine::Vec2> Mouse;
  std::optional<Engine::TouchPhase> Phase;
  Engine::Vec2 At{};
  bool FromMouse = false;
};
Frame Finger(Engine::TouchPhase phase, Engine::Vec2 at) { return {std::nullopt, phase, at, false}; }
Frame Mouse(Engine::Vec2 at) { return {at, std::nullopt, {}, false}; }
// The mouse at `at` with its button going down or up there.
Frame Button(Engine::Vec2 at, Engine::TouchPhase phase) { return {at, phase, at, true}; }

// Two 100×100 images "A" at (100, 100) and "B" at (300, 100), each with a recorder; input goes in
// through the headless back end as the platform delivers it.
struct HoverFixture : UiFixture {
  std::vector<std::string> Heard;
  Engine::GameObject* A;
  Engine::GameObject* B;

  HoverFixture() {
    World().Create("EventSystem").Add<EventSystem>();
    auto& root = AddCanvas("Canvas");
    A = &AddTarget("A", root.GetGameObject(), {100, 100});
    B = &AddTarget("B", root.GetGameObject(), {300, 100});
  }
  Engine::GameObject& AddTarget(const std::string& name, Engine::GameObject& parent, Engine::Vec2 at) {
    // With anchors and pivot at zero, `at` is the image's lower-left corner, counted from the
    // canvas's lower-left corner.
    auto& rect = AddElement(name, parent, {0, 0}, {0, 0}, {0, 0}, at, {100, 100});
    rect.GetGameObject().Add<Image>();
    rect.GetGameObject().Add<Recorder>(Heard);
    return rect.GetGameObject();
  }
  void Play(const Frame& frame) {
    // The input has to be filled in before Step, which runs the frame that reads it. The cast
    // relies on the fixture's engine running on the headless back end.
    auto& next = static_cast<Engine::HeadlessBackend&>(engine->Backend()).Next();
    if (frame.Mouse) {
      next.MousePresent = true;
      next.MousePosition = *frame.Mouse;
    }
    if (frame.Phase) {
      Engine::Touch touch{0, *frame.Phase, frame.At, {}};
      touch.FromMouse = frame.FromMouse;
      next.Touches.push_back(touch);
    }
    Step();
  }
};

using Engine::TouchPhase;

}  // namespace

TEST(EventSystem, AFingerEntersWhatItPressesAndExitsItAfterItsReleaseAndTheMouseByHovering) {
  struct Case {
    const char* Name;
    std::vector<Frame> Frames;
    std::vector<std::string> Heard;
  };
  // A finger's exit follows its up, while a mouse's exit comes as soon as it leaves. So a finger
  // dragged to B gives up, then exit, and no enter on B, but a mouse released over B gives A exit,
  // B enter, A up. A click needs the release to be over the pressed element.
  const std::vector<Case> cases = {
      {"a tap on A",
       {Finger(TouchPhase::Began, OnA), Finger(TouchPhase::Ended, OnA)},
       {"A enter", "A down", "A up", "A click", "A exit"}},
      {"a press on A released over B exits A only",
       {Finger(TouchPhase::Began, OnA), Finger(TouchPhase::Moved, OnB), Finger(TouchPhase::Ended, OnB)},
       {"A enter", "A down", "A up", "A exit"}},
      {"a cancelled press exits without a click",
       {Finger(TouchPhase::Began, OnA), Finger(TouchPhase::Canceled, OnA)},
       {"A enter", "A down", "A up", "A exit"}},
      {"a press on nothing enters nothing", {Finger(TouchPhase::Began, Nowhere), Finger(TouchPhase::Ended, OnA)}, {}},
      {"the mouse moving from A to B and off",
       {Mouse(OnA), Mouse(OnA), Mouse(OnB), Mouse(Nowhere), Mouse(Nowhere)},
       {"A enter", "A exit", "B enter", "B exit"}},
      {"a click of the hovering mouse neither enters nor exits again",
       {Mouse(OnA), Button(OnA, TouchPhase::Began), Button(OnA, TouchPhase::Ended), Mouse(Nowhere)},
       {"A enter", "A down", "A up", "A click", "A exit"}},
      {"the mouse pressing as it arrives enters before it presses",
       {Button(OnA, TouchPhase::Began), Button(OnB, TouchPhase::Ended)},
       // Moving onto B in the frame of the release, the mouse leaves A before it releases it.
       {"A enter", "A down", "A exit", "B enter", "A up"}},
  };
  for (const auto& c : cases) {
    // A new fixture for each case keeps hover and press state from carrying over into the next.
    HoverFixture f;
    for (const auto& frame : c.Frames) f.Play(frame);
    EXPECT_EQ(f.Heard, c.Heard) << c.Name;
  }
}

TEST(EventSystem, AHoveredElementThatGoesAwayIsExitedOrForgotten) {
  {
    HoverFixture f;
    f.Play(Mouse(OnA));
    f.A->SetActive(false);
    f.Play(Mouse(OnA));
    EXPECT_EQ(f.Heard, (std::vector<std::string>{"A enter", "A exit"})) << "a deactivated element is left";
    EXPECT_EQ(f.World().FindAll<EventSystem>().front()->Hovered(), nullptr);
  }
  {
    HoverFixture f;
    f.Play(Mouse(OnA));
    // The recorder goes with its object, so unlike the deactivated image this one gets no exit;
    // the next event heard is B's enter.
    f.World().Destroy(*f.A);
    f.Play(Mouse(OnA));
    f.Play(Mouse(OnB));
    EXPECT_EQ(f.Heard, (std::vector<std::string>{"A enter", "B enter"})) << "a destroyed element hears nothing more";
  }
}

TEST(EventSystem, AnElementThatComesUnderAStillMouseIsEnteredWithinItsCheckFrames) {
  HoverFixture f;
  f.A->SetActive(false);
  f.Play(Mouse(OnA));
  f.A->SetActive(true);
  int frames = 0;
  // The cap of twice the allowed frames ends the loop if the enter does not come; the two
  // expectations below then report the failure instead of the test hanging.
  while (f.Heard.empty() && frames < 2 * EventSystem::StillHoverCheckFrames) {
    f.Play(Mouse(OnA));
    ++frames;
  }
  EXPECT_EQ(f.Heard, (std::vector<std::string>{"A enter"}));
  EXPECT_LE(frames, EventSystem::StillHoverCheckFrames);
  f.Play(Mouse(OnB));
  EXPECT_EQ(f.Heard, (std::vector<std::string>{"A enter", "A exit", "B enter"})) << "a move is followed at once";
}
