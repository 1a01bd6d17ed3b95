/*
 * Scripts a virtual source and checks what the gamepad system makes of it. A test changes devices
 * or controls on the source, calls Update to turn those changes into one frame, then reads edges,
 * directions, the active device or bound actions. Several changes before one Update count as
 * simultaneous, which some tests rely on. The last test lets the engine's own frame drive the
 * system instead.
 */
#include <gtest/gtest.h>

#include "platform/gamepad/ActionSet.h"
#include "platform/gamepad/GamepadSystem.h"
#include "platform/gamepad/VirtualGamepadSource.h"
#include "tests/platform/core/EngineFixture.h"

using namespace Gamepad;

namespace {

// Member order matters: the source comes before the system that is built on it, and destruction
// runs backwards, so the subscriptions go first, then the event log their listeners write to, then
// the system and the source.
class GamepadSystemTest : public ::testing::Test {
 protected:
  GamepadSystemTest() {
    attached = system.AddDeviceAttachedListener([this](GamepadDevice& d) { events.push_back("attached " + d.Name()); });
    detached = system.AddDeviceDetachedListener([this](GamepadDevice& d) { events.push_back("detached " + d.Name()); });
  }
  VirtualGamepadSource pads;
  GamepadSystem system{pads};
  std::vector<std::string> events;
  Engine::Subscription attached;
  Engine::Subscription detached;
};

}  // namespace

TEST_F(GamepadSystemTest, DevicesAttachAndDetachInTheFrameTheSourceReportsThem) {
  int64_t a = pads.AddDevice(DeviceStyle::PlayStation, "a");
  // Adding to the source alone changes nothing in the system; the device appears with the next
  // Update.
  EXPECT_TRUE(system.Devices().empty());
  system.Update();
  ASSERT_EQ(system.Devices().size(), 1u);
  EXPECT_EQ(system.Devices()[0]->Style(), DeviceStyle::PlayStation);
  pads.AddDevice(DeviceStyle::Nintendo, "b");
  system.Update();
  pads.RemoveDevice(a);
  system.Update();
  EXPECT_EQ(events, (std::vector<std::string>{"attached a", "attached b", "detached a"}));
  EXPECT_EQ(system.FindDevice(a), nullptr);
}

TEST_F(GamepadSystemTest, AListenerHearsNothingOnceItsSubscriptionEnded) {
  // Only the attach listener is ended. The detach entry still arrives, which proves that the
  // device really came and went and that the other subscription was untouched.
  attached.Unsubscribe();
  int64_t a = pads.AddDevice(DeviceStyle::Xbox, "a");
  system.Update();
  pads.RemoveDevice(a);
  system.Update();
  EXPECT_EQ(events, (std::vector<std::string>{"detached a"}));

  // A system that goes before its listeners leaves them nothing to reach.
  auto early = std::make_unique<GamepadSystem>(pads);
  Engine::Subscription late = early->AddDeviceAttachedListener([](GamepadDevice&) {});
  // The system is destroyed while its subscription is still held, and the handle must then report
  // itself inactive.
  early.reset();
  EXPECT_FALSE(late.IsActive());
}

TEST_F(GamepadSystemTest, PressAndReleaseAreEdgesOfOneFrameEach) {
  int64_t id = pads.AddDevice();
  system.Update();
  pads.SetControl(id, Control::FaceButton1, true);
  system.Update();
  // The pointer is fetched once and used across later updates, so a device object has to stay at
  // the same address while it is attached.
  auto* pad = system.FindDevice(id);
  EXPECT_TRUE(pad->WasPressed(Control::FaceButton1));
  EXPECT_TRUE(pad->IsPressed(Control::FaceButton1));
  // Nothing changed on the source, so this second frame keeps the button held but drops the press
  // edge.
  system.Update();
  EXPECT_FALSE(pad->WasPressed(Control::FaceButton1));
  EXPECT_TRUE(pad->IsPressed(Control::FaceButton1));
  pads.SetControl(id, Control::FaceButton1, false);
  system.Update();
  EXPECT_TRUE(pad->WasReleased(Control::FaceButton1));
  system.Update();
  EXPECT_FALSE(pad->WasReleased(Control::FaceButton1));
}

TEST_F(GamepadSystemTest, AnalogControlsAreButtonsPastHalfWay) {
  int64_t id = pads.AddDevice();
  // The values lie on both sides of one half: 0.49 to the right is not a press, 0.6 downwards is,
  // and the triggers split the same way at 0.51 and 0.2. Negative y means down.
  pads.SetStick(id, {0.49f, -0.6f});
  pads.SetTriggers(id, 0.51f, 0.2f);
  system.Update();
  auto* pad = system.FindDevice(id);
  EXPECT_FALSE(pad->IsPressed(Control::LeftStickRight));
  EXPECT_TRUE(pad->IsPressed(Control::LeftStickDown));
  EXPECT_FALSE(pad->IsPressed(Control::LeftStickUp));
  EXPECT_TRUE(pad->IsPressed(Control::LeftTrigger));
  EXPECT_FALSE(pad->IsPressed(Control::RightTrigger));
}

TEST_F(GamepadSystemTest, DirectionPrefersTheDPadAndIgnoresTheDeadZone) {
  int64_t id = pads.AddDevice();
  // The lambda runs at once, because the device can be found only after an Update has attached it.
  auto* pad = [&] {
    system.Update();
    return system.FindDevice(id);
  }();
  struct Case {
    const char* Name;
    Engine::Vec2 Stick;
    std::vector<Control> Held;
    Engine::Vec2 Expected;
  };
  // About 0.707 on each axis, so a diagonal on the d-pad has length 1 like a straight direction.
  const float d = std::sqrt(0.5f);
  // The stick rows fit a dead zone of 0.2 with the rest stretched to the full range: 0.6 becomes
  // (0.6 - 0.2) / (1 - 0.2) = 0.5, and (0.15, 0.1) has a length of about 0.18, which gives zero.
  const Case cases[] = {
      {"resting", {0, 0}, {}, {0, 0}},
      {"inside the dead zone", {0.15f, 0.1f}, {}, {0, 0}},
      {"full right", {1, 0}, {}, {1, 0}},
      {"half down, rescaled", {0, -0.6f}, {}, {0, -0.5f}},
      {"d-pad over stick", {1, 0}, {Control::DPadUp}, {0, 1}},
      {"diagonal d-pad", {0, 0}, {Control::DPadLeft, Control::DPadDown}, {-d, -d}},
  };
  for (const auto& c : cases) {
    // The same pad serves all rows, so the d-pad is cleared first; otherwise Up from the fifth row
    // would still be held in the diagonal one.
    for (auto control : {Control::DPadUp, Control::DPadDown, Control::DPadLeft, Control::DPadRight})
      pads.SetControl(id, control, false);
    for (auto control : c.Held) pads.SetControl(id, control, true);
    pads.SetStick(id, c.Stick);
    system.Update();
    EXPECT_NEAR(pad->Direction().x, c.Expected.x, 1e-5f) << c.Name;
    EXPECT_NEAR(pad->Direction().y, c.Expected.y, 1e-5f) << c.Name;
  }
}

TEST_F(GamepadSystemTest, TheActiveDeviceIsTheOneWithTheMostRecentInput) {
  int64_t a = pads.AddDevice(DeviceStyle::Xbox, "a");
  int64_t b = pads.AddDevice(DeviceStyle::PlayStation, "b");
  system.Update();
  EXPECT_EQ(system.ActiveDevice()->Id(), a);  // nobody pressed anything yet: the first
  EXPECT_FALSE(system.HadInputThisFrame());
  pads.SetControl(b, Control::FaceButton2, true);
  system.Update();
  EXPECT_EQ(system.ActiveDevice()->Id(), b);
  EXPECT_TRUE(system.HadInputThisFrame());
  // Letting go does not count as input: this frame reports none, though b remains active.
  pads.SetControl(b, Control::FaceButton2, false);
  system.Update();
  EXPECT_EQ(system.ActiveDevice()->Id(), b);  // stays after its input ended
  EXPECT_FALSE(system.HadInputThisFrame());
  pads.SetControl(a, Control::DPadLeft, true);
  system.Update();
  EXPECT_EQ(system.ActiveDevice()->Id(), a);
  // Removing the active device must not leave it selected; the choice falls back to the remaining
  // pad.
  pads.RemoveDevice(a);
  system.Update();
  EXPECT_EQ(system.ActiveDevice()->Id(), b);
}

TEST_F(GamepadSystemTest, ActionsFollowTheActiveDeviceThroughAnyOfTheirBindings) {
  ActionSet set(system);
  auto& options = set.CreateAction("Options");
  options.AddDefaultBinding(Control::Start);
  options.AddDefaultBinding(Control::Back);
  int64_t a = pads.AddDevice();
  int64_t b = pads.AddDevice();
  system.Update();
  pads.SetControl(a, Control::Back, true);
  system.Update();
  EXPECT_TRUE(options.WasPressed());
  // Start goes down in the same frame as Back comes up. The action is held through one binding or
  // the other throughout, so it reports neither a new press nor a release.
  pads.SetControl(a, Control::Start, true);
  pads.SetControl(a, Control::Back, false);
  system.Update();
  EXPECT_TRUE(options.IsPressed());
  EXPECT_FALSE(options.WasPressed());
  EXPECT_FALSE(options.WasReleased());
  // The other pad takes over in the frame the first lets go: the action now reads the second.
  pads.SetControl(a, Control::Start, false);
  pads.SetControl(b, Control::Start, true);
  system.Update();
  EXPECT_EQ(system.ActiveDevice()->Id(), b);
  EXPECT_TRUE(options.IsPressed());
  EXPECT_FALSE(options.WasReleased());
  pads.SetControl(b, Control::Start, false);
  system.Update();
  EXPECT_TRUE(options.WasReleased());
  // Lookup by name yields the very object CreateAction returned, and null for a name that was not
  // created.
  EXPECT_EQ(set.Find("Options"), &options);
  EXPECT_EQ(set.Find("Accept"), nullptr);
}

TEST_F(GamepadSystemTest, SwitchedOffThereIsNoDeviceList) {
  pads.AddDevice(DeviceStyle::Xbox, "a");
  system.Update();
  // The list empties at once, without waiting for an Update. The source still has its pad, so the
  // Update that follows also shows that a disabled system does not pick it up again.
  system.SetEnabled(false);
  EXPECT_FALSE(system.HasDeviceList());
  EXPECT_TRUE(system.Devices().empty());
  system.Update();
  EXPECT_EQ(system.ActiveDevice(), nullptr);
  system.SetEnabled(true);
  system.Update();
  // Switching back on attaches the pad anew, so listeners hear a full detach and attach although
  // nothing was unplugged.
  EXPECT_EQ(events, (std::vector<std::string>{"attached a", "detached a", "attached a"}));
}

TEST(GamepadSystemFrame, EdgesAreReadyBeforeTheInputServicesRun) {
  EngineFixture f;
  VirtualGamepadSource pads;
  // Given the engine, the system is updated by its frames, so this test steps the engine and does
  // not call Update itself.
  GamepadSystem system(pads, f.engine.get());
  int64_t id = pads.AddDevice();
  // This first step attaches the pad; the hook below dereferences FindDevice's result and needs it
  // present.
  f.Step();
  pads.SetControl(id, Control::FaceButton1, true);
  bool seen = false;
  Engine::Subscription hook = f.engine->AddPhaseHook(
      Engine::FramePhase::InputServices, [&] { seen = system.FindDevice(id)->WasPressed(Control::FaceButton1); });
  // The press has to be visible inside the hook, during the frame; checking after the step would
  // not show the order.
  f.Step();
  EXPECT_TRUE(seen);
  hook.Unsubscribe();
}
