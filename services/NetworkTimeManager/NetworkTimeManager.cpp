#include "services/NetworkTimeManager/NetworkTimeManager.h"

#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "services/NetworkTimeManager/Signals/NetworkTimeReloadedSignal.h"

namespace Game::Managers::NetworkTimeManager {

using GameManager::Signals::ApplicationPauseSignal;

NetworkTimeManager::NetworkTimeManager(Net::IUdp& udp, Helpers::NtpTime::Settings timeServer, const Engine::ITime& time,
                                       DI::SignalBus& signalBus)
    : _ntpTime(udp, std::move(timeServer)), _engineTime(time), _signalBus(signalBus) {
  _pauseSubscription =
      signalBus.Subscribe<ApplicationPauseSignal>([this](const ApplicationPauseSignal& s) { OnApplicationPause(s.Flag); });
}

void NetworkTimeManager::Initialize() { UpdateTimeData(); }

void NetworkTimeManager::UpdateTimeData() {
  _currentServerTotalSeconds = _ntpTime.GetNtpTime();
  _time = 0;
  _lastRealtime = _engineTime.RealtimeSinceStartup();
}

void NetworkTimeManager::Tick() {
  // Real time, not the frame delta: the delta is clamped against stalls, and a clock must not
  // lose the seconds of a slow frame.
  const double now = _engineTime.RealtimeSinceStartup();
  if (_rebaseOnNextTick) {
    _rebaseOnNextTick = false;
  } else if (now > _lastRealtime) {
    _time += now - _lastRealtime;
  }
  _lastRealtime = now;
}

void NetworkTimeManager::OnApplicationPause(bool paused) {
  if (paused) return;
  UpdateTimeData();
  // The return is reported before the frame's time is updated: the real time read now is the
  // last frame's, and the time spent in the background is already in the new query.
  _rebaseOnNextTick = true;
  _signalBus.Fire(Signals::NetworkTimeReloadedSignal{});
}

}  // namespace Game::Managers::NetworkTimeManager
