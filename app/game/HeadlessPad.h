#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/di/Subscription.h"
#include "platform/gamepad/Control.h"

namespace DI {
class Container;
}
namespace Gamepad {
class VirtualGamepadSource;
}

namespace Game {

// The controller of a headless run: one virtual pad plugged in from the start, which the game's
// gamepad layer takes up when the profile's gamepad setting is on. Once the menu is up the run taps
// the d-pad right and the confirm button on it; what the gamepad layer says about it all is
// written as "gamepad: ..." lines.
class HeadlessPad {
 public:
  using Output = std::function<void(const std::string& line)>;

  // `source` must outlive this.
  HeadlessPad(Gamepad::VirtualGamepadSource& source, Output output);

  // Listens to the gamepad signals of the application scope; false while the scope or its gamepad
  // signals are not there yet.
  bool Listen(DI::Container& application);
  bool IsListening() const { return !_subscriptions.empty(); }
  // Holds or lets go of a control of the pad; the game sees it at its next frame.
  void Set(Gamepad::Control control, bool pressed);

 private:
  Gamepad::VirtualGamepadSource& _source;
  int64_t _device = 0;
  Output _output;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game
