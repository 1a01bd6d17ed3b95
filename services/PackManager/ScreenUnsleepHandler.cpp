/*
 * Keeps a list of the packs being loaded and derives the screen's state from it. A start signal
 * adds the pack's number, a loaded signal takes it out, and both then call Apply, which keeps the
 * screen on while the list has entries.
 */
#include "services/PackManager/ScreenUnsleepHandler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "services/PackManager/Signals/LoadedLevelPackSignal.h"
#include "services/PackManager/Signals/StartedLoadingLevelPackSignal.h"

namespace Game::Managers::PackManager {

ScreenUnsleepHandler::ScreenUnsleepHandler(DI::SignalBus& signalBus, std::function<void(bool)> setNeverSleep,
                                           Engine::ILog& log)
    : _signalBus(signalBus), _setNeverSleep(std::move(setNeverSleep)), _log(log) {}

void ScreenUnsleepHandler::Initialize() {
  _started = _signalBus.Subscribe<Signals::StartedLoadingLevelPackSignal>(
      [this](const Signals::StartedLoadingLevelPackSignal& s) {
        _loadingPacks.push_back(s.Number);
        Apply();
      });
  _loaded = _signalBus.Subscribe<Signals::LoadedLevelPackSignal>([this](const Signals::LoadedLevelPackSignal& s) {
    auto found = std::find(_loadingPacks.begin(), _loadingPacks.end(), s.Number);
    // Takes out one entry per signal: with 2 listed twice, one loaded signal for 2 leaves the
    // other and the screen stays on. A number that was never started changes nothing.
    if (found != _loadingPacks.end()) _loadingPacks.erase(found);
    Apply();
  });
}

void ScreenUnsleepHandler::Dispose() {
  _started = {};
  _loaded = {};
}

void ScreenUnsleepHandler::Apply() {
  const bool neverSleep = !_loadingPacks.empty();
  if (_setNeverSleep) _setNeverSleep(neverSleep);
  _log.Info(neverSleep ? "Screen never sleep" : "Screen can sleep");
}

}  // namespace Game::Managers::PackManager
