/*
 * Answers resource choices without a popup. The selecting signal files the asking state in one
 * list, Tick moves that list to a second and answers what the second held before, and the selected
 * signal takes a state out of both. A state asked before tick 1 is therefore answered in tick 2.
 */
#include "hud/ResourcesChooserStandIn/ResourcesChooserStandIn.h"

#include <algorithm>
#include <fmt/format.h>

#include "kernel/Interactable/ISwitchRestoreableState.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Game::UI {

namespace RS = SelectableResources::Signals;
using Entities::Interactable::Interfaces::ISwitchRestoreableState;

namespace {

// Casts sideways from the interface to the component behind it; null, or a state that is no
// component, gives an empty handle.
Engine::Handle<Engine::Component> HandleOf(ISwitchRestoreableState* state) {
  return Engine::Handle<Engine::Component>(dynamic_cast<Engine::Component*>(state));
}

}  // namespace

ResourcesChooserStandIn::ResourcesChooserStandIn(DI::SignalBus& signalBus, Engine::ILog& log)
    : _signalBus(signalBus), _log(log) {
  _selecting = _signalBus.Subscribe<RS::ResourcesSelectingSignal>([this](const RS::ResourcesSelectingSignal& signal) {
    auto handle = HandleOf(signal.State);
    // A state that asks twice before the next Tick is listed once.
    if (handle && std::find(_asked.begin(), _asked.end(), handle) == _asked.end()) _asked.push_back(handle);
  });
  _selected = _signalBus.Subscribe<RS::ResourcesSelectedSignal>([this](const RS::ResourcesSelectedSignal& signal) {
    auto handle = HandleOf(signal.State);
    std::erase(_asked, handle);
    std::erase(_waiting, handle);
  });
}

// Answers from a local list, because OnClick and OnCancel may raise signals whose handlers change
// both members during the loop.
void ResourcesChooserStandIn::Tick() {
  // The ones asked last frame are answered now; the ones asked this frame wait for the next.
  std::vector<Engine::Handle<Engine::Component>> due = std::move(_waiting);
  _waiting = std::move(_asked);
  _asked.clear();
  for (auto& handle : due) {
    auto* state = dynamic_cast<ISwitchRestoreableState*>(handle.Get());
    if (!state) continue;
    const auto choices = state->GetChoices();
    if (choices.empty()) {
      _log.Warning(fmt::format("ResourcesChooserStandIn: {} offers nothing to choose; the choice is cancelled",
                               handle->GetGameObject().Path()));
      state->OnCancel();
      continue;
    }
    const Entities::Enums::EResourceType first = choices.front().ResourceType;
    _log.Info(fmt::format("ResourcesChooserStandIn: no chooser yet; {} takes {}, the first of its choices",
                          handle->GetGameObject().Path(), Entities::Enums::ToString(first)));
    state->OnClick(first);
  }
}

// Both handlers capture this, so their subscriptions end here.
void ResourcesChooserStandIn::Dispose() {
  _selecting = {};
  _selected = {};
}

}  // namespace Game::UI
