#include "services/NetworkTimeManager/NetworkTimeManager.h"

#include <algorithm>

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

NetworkTimeManager::~NetworkTimeManager() { _query.Wait(); }

void NetworkTimeManager::Initialize() {
  // Whoever reads the clock before the first answer gets the device's time.
  _currentServerTotalSeconds = {false, Helpers::NtpTime::LocalTime()};
  _time = 0;
  _lastRealtime = _engineTime.RealtimeSinceStartup();
  StartQuery(Query::OnDemand);
}

void NetworkTimeManager::Dispose() { _query.Wait(); }

void NetworkTimeManager::UpdateTimeData() { StartQuery(Query::OnDemand); }

void NetworkTimeManager::StartQuery(Query query) {
  if (_query.IsRunning()) {
    _waiting = std::max(_waiting, query);
    return;
  }
  _running = query;
  // The thread gets its own copy of the client: only the UDP seam is shared, and each query
  // opens a socket of its own on it.
  _query = Helpers::BackgroundJob<std::pair<bool, double>>([ntp = _ntpTime]() mutable { return ntp.GetNtpTime(); });
}

void NetworkTimeManager::Tick() {
  // Real time, not the frame delta: the delta is clamped against stalls, and a clock must not
  // lose the seconds of a slow frame.
  const double now = _engineTime.RealtimeSinceStartup();
  if (auto answer = _query.TryTake()) {
    const Query answered = std::exchange(_running, Query::None);
    if (_waiting != Query::None) {
      StartQuery(std::max(answered, std::exchange(_waiting, Query::None)));
    } else {
      _currentServerTotalSeconds = *answer;
      _time = 0;
      _lastRealtime = now;
      _rebaseOnNextTick = false;
      _isReady = true;
      if (answered == Query::Reload) _signalBus.Fire(Signals::NetworkTimeReloadedSignal{});
      return;
    }
  }
  if (_rebaseOnNextTick) {
    _rebaseOnNextTick = false;
  } else if (now > _lastRealtime) {
    _time += now - _lastRealtime;
  }
  _lastRealtime = now;
}

void NetworkTimeManager::OnApplicationPause(bool paused) {
  if (paused) return;
  // No frames ran in the background, so the clock stood still: the jump of real time in the next
  // frame is not added. The old base serves until the new answer, which holds the time away.
  _rebaseOnNextTick = true;
  StartQuery(Query::Reload);
}

}  // namespace Game::Managers::NetworkTimeManager
