#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/ListenerList.h"
#include "platform/core/Subscription.h"
#include "platform/gamepad/GamepadDevice.h"
#include "platform/gamepad/IGamepadSource.h"

namespace Engine {
class Engine;
}

namespace Gamepad {

class ActionSet;

// The pads of the run: attach and detach, the active device (the one with the most recent input),
// and the action sets that follow it. Edges (pressed, released) are computed once a frame in the
// engine's input step, right after the platform pumped its events, so the game sees one consistent
// state for the whole frame.
class GamepadSystem {
 public:
  using DeviceListener = std::function<void(GamepadDevice&)>;

  // With an engine, it steps in the engine's input step from now on; without one, the owner calls
  // Update.
  explicit GamepadSystem(IGamepadSource& source, Engine::Engine* engine = nullptr);
  ~GamepadSystem();
  GamepadSystem(const GamepadSystem&) = delete;
  GamepadSystem& operator=(const GamepadSystem&) = delete;

  // One frame: poll the source, report attaches and detaches, update every device and action set.
  void Update();

  // Switched off, the system keeps no device list: its devices detach (listeners hear it) and it
  // polls nothing until switched on again.
  void SetEnabled(bool enabled);
  bool HasDeviceList() const { return _enabled; }

  // Attached devices in attach order.
  const std::vector<std::unique_ptr<GamepadDevice>>& Devices() const { return _devices; }
  GamepadDevice* FindDevice(int64_t id) const;
  // The device with the most recent input; the first attached while none had any; null with none.
  GamepadDevice* ActiveDevice() const;
  // The active device had input in this frame.
  bool HadInputThisFrame() const;

  // Listeners run inside Update: attached after the device's first state is read, detached while
  // the device still exists.
  [[nodiscard]] Engine::Subscription AddDeviceAttachedListener(DeviceListener listener);
  [[nodiscard]] Engine::Subscription AddDeviceDetachedListener(DeviceListener listener);

  // Whether focus may land on objects that cannot be reached right now (authored, scene-wide).
  bool ChooseInactiveObjects = false;

  // Used by ActionSet.
  void AddActionSet(ActionSet& set);
  void RemoveActionSet(ActionSet& set);

 private:
  void Detach(size_t index);

  IGamepadSource& _source;
  Engine::Subscription _hook;
  bool _enabled = true;
  uint64_t _frame = 0;
  int64_t _activeId = 0;
  bool _hasActive = false;
  std::vector<std::unique_ptr<GamepadDevice>> _devices;
  std::vector<DeviceReport> _reports;
  std::vector<ActionSet*> _actionSets;
  Engine::ListenerList<GamepadDevice&> _attached;
  Engine::ListenerList<GamepadDevice&> _detached;
};

}  // namespace Gamepad
