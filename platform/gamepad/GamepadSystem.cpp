/*
 * Steps the attached pads once a frame and picks the one that drives the action sets. Update polls
 * the source, detaches pads that are no longer reported, creates new ones and hands the readings
 * to the devices. It then chooses the active device, updates the action sets from it and last
 * tells listeners about new pads. The choice is stored as an id rather than a pointer, so a device
 * that has been freed is simply not found.
 */
#include "platform/gamepad/GamepadSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/gamepad/ActionSet.h"

namespace Gamepad {

namespace {
// After the platform's event pump (which runs between the negative and the other input hooks).
constexpr int InputHookOrder = 10;
}  // namespace

GamepadSystem::GamepadSystem(IGamepadSource& source, Engine::Engine* engine) : _source(source) {
  if (engine) _hook = engine->AddPhaseHook(Engine::FramePhase::Input, [this] { Update(); }, InputHookOrder);
}

GamepadSystem::~GamepadSystem() = default;

GamepadDevice* GamepadSystem::FindDevice(int64_t id) const {
  for (const auto& d : _devices)
    if (d->Id() == id) return d.get();
  return nullptr;
}

GamepadDevice* GamepadSystem::ActiveDevice() const {
  if (_hasActive)
    if (auto* d = FindDevice(_activeId)) return d;
  return _devices.empty() ? nullptr : _devices.front().get();
}

bool GamepadSystem::HadInputThisFrame() const {
  auto* device = ActiveDevice();
  return device && device->HadInputThisFrame();
}

void GamepadSystem::Detach(size_t index) {
  // Taken out of the list before listeners run, so a lookup by id no longer finds the device,
  // while this local keeps it alive until they return.
  std::unique_ptr<GamepadDevice> device = std::move(_devices[index]);
  _devices.erase(_devices.begin() + static_cast<std::ptrdiff_t>(index));
  _detached.Notify(*device);
}

void GamepadSystem::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!enabled)
    while (!_devices.empty()) Detach(_devices.size() - 1);
  // With no device, held actions turn into releases. Update returns early while switched off and
  // would leave them held.
  for (auto* set : _actionSets) set->Update(nullptr);
}

void GamepadSystem::Update() {
  if (!_enabled) return;
  ++_frame;
  _reports.clear();
  _source.Poll(_reports);

  // Runs backwards because Detach erases from the list; the indices still to be visited do not
  // shift.
  for (size_t i = _devices.size(); i-- > 0;) {
    int64_t id = _devices[i]->Id();
    bool present = std::any_of(_reports.begin(), _reports.end(), [id](const DeviceReport& r) { return r.Id == id; });
    if (!present) Detach(i);
  }
  std::vector<GamepadDevice*> fresh;
  for (const auto& report : _reports) {
    GamepadDevice* device = FindDevice(report.Id);
    if (!device) {
      _devices.push_back(std::make_unique<GamepadDevice>(report.Id, report.Style, report.Name));
      device = _devices.back().get();
      fresh.push_back(device);
    }
    // A new device starts with no control held before, so a button already down on attach counts
    // as pressed in this frame.
    device->Update(report.State, _frame);
  }

  // The most recent input wins; among devices with input in the same frame the current one stays,
  // else the first attached.
  GamepadDevice* active = _hasActive ? FindDevice(_activeId) : nullptr;
  if (!active || !active->HadInputThisFrame()) {
    GamepadDevice* best = active;
    for (const auto& d : _devices)
      if (!best || d->LastInputFrame() > best->LastInputFrame()) best = d.get();
    active = best;
  }
  _hasActive = active != nullptr;
  _activeId = active ? active->Id() : 0;

  for (auto* set : _actionSets) set->Update(ActiveDevice());
  for (auto* device : fresh)
    if (FindDevice(device->Id()) == device) _attached.Notify(*device);
}

Engine::Subscription GamepadSystem::AddDeviceAttachedListener(DeviceListener listener) {
  return _attached.Add(std::move(listener));
}

Engine::Subscription GamepadSystem::AddDeviceDetachedListener(DeviceListener listener) {
  return _detached.Add(std::move(listener));
}

void GamepadSystem::AddActionSet(ActionSet& set) { _actionSets.push_back(&set); }

void GamepadSystem::RemoveActionSet(ActionSet& set) { std::erase(_actionSets, &set); }

}  // namespace Gamepad
