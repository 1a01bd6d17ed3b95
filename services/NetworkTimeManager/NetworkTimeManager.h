#pragma once
#include <utility>

#include "kernel/Helpers/NtpTime.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ITime;
}
namespace Net {
class IUdp;
}

namespace Game::Managers::NetworkTimeManager {

// A clock of real time in seconds since 1900-01-01 00:00 UTC: a time server's answer (SNTP) read
// at initialisation and after every return from the background, plus the real time of the frames
// since. When the server cannot be asked, or answers nonsense, the device clock stands in and the
// time is not trusted. Each query blocks for the name lookup plus at most one second.
class NetworkTimeManager final : public DI::IInitializable, public DI::ITickable {
 public:
  // Subscribes to ApplicationPauseSignal (which must be declared) for the whole run. `udp`,
  // `time` and `signalBus` must outlive the manager.
  NetworkTimeManager(Net::IUdp& udp, Helpers::NtpTime::Settings timeServer, const Engine::ITime& time,
                     DI::SignalBus& signalBus);

  // Seconds of the last query plus the time since; the same all through one frame.
  double GetTotalSeconds() const { return _currentServerTotalSeconds.second + _time; }
  // Whether the last query was answered by the time server (false: the device clock stands in).
  bool IsTrustedTime() const { return _currentServerTotalSeconds.first; }
  // Queries again and restarts the time since, without a signal.
  void UpdateTimeData();

  void Initialize() override;
  void Tick() override;

 private:
  void OnApplicationPause(bool paused);

  Helpers::NtpTime _ntpTime;
  const Engine::ITime& _engineTime;
  DI::SignalBus& _signalBus;
  std::pair<bool, double> _currentServerTotalSeconds{false, 0.0};
  double _time = 0;
  double _lastRealtime = 0;
  bool _rebaseOnNextTick = false;
  DI::Subscription _pauseSubscription;
};

}  // namespace Game::Managers::NetworkTimeManager
