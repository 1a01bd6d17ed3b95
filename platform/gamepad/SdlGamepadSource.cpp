/*
 * Reads pads through SDL's game controller API and reports them in the form the gamepad system
 * polls. Each Poll first closes controllers that SDL says are gone, then opens newly listed ones,
 * then reads the state of those left. Open handles are kept between polls and matched by SDL's
 * instance id, which also serves as the reported device id.
 */
#include "platform/gamepad/SdlGamepadSource.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Gamepad {

// Owns one open SDL handle and closes it on destruction, so erasing an entry from the list is
// enough to close its controller.
struct SdlGamepadSource::Controller {
  SDL_GameController* Handle = nullptr;
  SDL_JoystickID Id = -1;
  ~Controller() {
    if (Handle) SDL_GameControllerClose(Handle);
  }
};

namespace {

DeviceStyle StyleOf(SDL_GameController* controller) {
  switch (SDL_GameControllerGetType(controller)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE: return DeviceStyle::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return DeviceStyle::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return DeviceStyle::Nintendo;
    default: return DeviceStyle::Unknown;
  }
}

float Axis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
  // SDL axes run from -32768 to 32767. Dividing by 32767 maps 32767 to exactly 1, and -32768 falls
  // just below -1, which the clamp corrects.
  return std::clamp(SDL_GameControllerGetAxis(controller, axis) / 32767.0f, -1.0f, 1.0f);
}

// Stick directions and triggers are left false in Buttons, because GamepadDevice::Update
// overwrites those entries from the axes.
GamepadReading Read(SDL_GameController* c) {
  GamepadReading r;
  auto set = [&](Control control, SDL_GameControllerButton button) {
    r.Buttons[static_cast<size_t>(control)] = SDL_GameControllerGetButton(c, button) != 0;
  };
  set(Control::FaceButton1, SDL_CONTROLLER_BUTTON_A);
  set(Control::FaceButton2, SDL_CONTROLLER_BUTTON_B);
  set(Control::FaceButton3, SDL_CONTROLLER_BUTTON_X);
  set(Control::FaceButton4, SDL_CONTROLLER_BUTTON_Y);
  set(Control::DPadUp, SDL_CONTROLLER_BUTTON_DPAD_UP);
  set(Control::DPadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  set(Control::DPadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  set(Control::DPadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  set(Control::LeftBumper, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  set(Control::RightBumper, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  set(Control::Start, SDL_CONTROLLER_BUTTON_START);
  set(Control::Back, SDL_CONTROLLER_BUTTON_BACK);
  // SDL's y axis grows downwards; ours grows up.
  r.LeftStick = {Axis(c, SDL_CONTROLLER_AXIS_LEFTX), -Axis(c, SDL_CONTROLLER_AXIS_LEFTY)};
  r.LeftTrigger = std::max(0.0f, Axis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  r.RightTrigger = std::max(0.0f, Axis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  return r;
}

}  // namespace

SdlGamepadSource::SdlGamepadSource() {
  // Positional face buttons on Nintendo pads too, so "south" always confirms.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  // When this throws, the destructor does not run, so a failed start is not matched by a
  // SDL_QuitSubSystem call.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    throw std::runtime_error(std::string("SDL game controllers: ") + SDL_GetError());
}

SdlGamepadSource::~SdlGamepadSource() {
  // Closes the handles while the subsystem still runs; the member's own destruction would come
  // after SDL_QuitSubSystem.
  _controllers.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepadSource::Poll(std::vector<DeviceReport>& devices) {
  // Without an event pump in this frame (tests, a paused back end) the states would stand still.
  if (SDL_GameControllerEventState(SDL_QUERY) != SDL_ENABLE) SDL_GameControllerUpdate();

  std::erase_if(_controllers, [](const std::unique_ptr<Controller>& c) {
    return !SDL_GameControllerGetAttached(c->Handle);
  });
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // Joysticks for which SDL has no controller mapping are left out.
    if (!SDL_IsGameController(i)) continue;
    // The index i is just a place in SDL's current list and can shift when pads come and go; the
    // instance id stays with the device while it is attached.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    bool open = std::any_of(_controllers.begin(), _controllers.end(), [id](auto& c) { return c->Id == id; });
    if (open) continue;
    SDL_GameController* handle = SDL_GameControllerOpen(i);
    if (!handle) continue;  // unplugged between the listing and the open
    auto controller = std::make_unique<Controller>();
    controller->Handle = handle;
    controller->Id = id;
    _controllers.push_back(std::move(controller));
  }
  for (const auto& c : _controllers) {
    DeviceReport report;
    report.Id = c->Id;
    report.Style = StyleOf(c->Handle);
    const char* name = SDL_GameControllerName(c->Handle);
    // SDL returns null for a controller without a name, and a std::string must not be built from
    // null.
    report.Name = name ? name : "";
    report.State = Read(c->Handle);
    devices.push_back(std::move(report));
  }
}

}  // namespace Gamepad
