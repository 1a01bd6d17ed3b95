/*
 * Checks the SDL-backed source against a virtual joystick, first with nothing attached and then
 * through the whole gamepad system. SDL is initialised before the source is created and quit after
 * the source is gone. Where SDL or its virtual joystick is unavailable, the tests skip instead of
 * failing.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/gamepad/GamepadSystem.h"
#include "platform/gamepad/SdlGamepadSource.h"

using namespace Gamepad;

namespace {

// SDL's own virtual joystick stands in for a plugged-in controller.
class SdlGamepadSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before SDL_Init, since SDL reads the driver hint when video starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    source = std::make_unique<SdlGamepadSource>();
  }
  void TearDown() override {
    // Also runs after a skipped setup or a failed PlugIn, so each handle is tested first.
    if (virtualIndex >= 0) SDL_JoystickDetachVirtual(virtualIndex);
    if (joystick) SDL_JoystickClose(joystick);
    source.reset();
    SDL_Quit();
  }
  bool PlugIn() {
    // Axis and button counts follow SDL's controller enums, so their values serve directly as
    // indices. A negative result means failure.
    virtualIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
    if (virtualIndex < 0) return false;
    joystick = SDL_JoystickOpen(virtualIndex);
    return joystick != nullptr;
  }

  std::unique_ptr<SdlGamepadSource> source;
  int virtualIndex = -1;
  SDL_Joystick* joystick = nullptr;
};

}  // namespace

TEST_F(SdlGamepadSourceTest, WithNoControllerThereAreNoDevices) {
  std::vector<DeviceReport> devices;
  source->Poll(devices);
  EXPECT_TRUE(devices.empty());
}

TEST_F(SdlGamepadSourceTest, AVirtualControllerIsReadByPositionWithYUp) {
  if (!PlugIn()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  GamepadSystem system(*source);
  system.Update();
  ASSERT_EQ(system.Devices().size(), 1u);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  // SDL's y axis grows downwards, so the source has to flip it for up to read as positive.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_PumpEvents();  // what the back end's event loop does each frame
  system.Update();
  auto* pad = system.Devices()[0].get();
  EXPECT_TRUE(pad->WasPressed(Control::FaceButton1));
  EXPECT_TRUE(pad->IsPressed(Control::LeftStickUp));
  EXPECT_TRUE(pad->IsPressed(Control::RightTrigger));
  EXPECT_GT(pad->Direction().y, 0.99f);
  SDL_JoystickDetachVirtual(virtualIndex);
  // Clearing both fields keeps TearDown from detaching and closing a second time.
  virtualIndex = -1;
  SDL_JoystickClose(joystick);
  joystick = nullptr;
  SDL_PumpEvents();
  system.Update();
  EXPECT_TRUE(system.Devices().empty());
}
