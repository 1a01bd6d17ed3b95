#pragma once
#include <vector>

#include "kernel/Interactable/Signals/ResourcesSelectSignals.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/ITickable.h"
#include "platform/di/SignalBus.h"

namespace Engine {
class Component;
class ILog;
}  // namespace Engine

namespace Game::UI {

// Stands in for the resource chooser until the real popup comes: a source that asks the player to
// choose gets, on the next frame, the first of its choices, and the log says so. A source that
// closes its own question first (ready again, cancelled) is not answered.
class ResourcesChooserStandIn final : public DI::ITickable, public DI::IDisposable {
 public:
  ResourcesChooserStandIn(DI::SignalBus& signalBus, Engine::ILog& log);
  void Tick() override;
  void Dispose() override;

  size_t WaitingCount() const { return _waiting.size(); }

 private:
  DI::SignalBus& _signalBus;
  Engine::ILog& _log;
  // Asked this frame, answered from the next; kept by handle, so a source gone meanwhile is skipped.
  std::vector<Engine::Handle<Engine::Component>> _asked;
  std::vector<Engine::Handle<Engine::Component>> _waiting;
  DI::Subscription _selecting;
  DI::Subscription _selected;
};

}  // namespace Game::UI
