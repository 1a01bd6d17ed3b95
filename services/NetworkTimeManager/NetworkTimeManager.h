#pragma once
#include <cstdint>
#include <utility>

#include "kernel/Helpers/BackgroundJob.h"
#include "kernel/Helpers/NtpTime.h"
#include "platform/di/IDisposable.h"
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
// time is not trusted. The query (the name lookup plus at most one second) runs on a thread of its
// own; a frame never waits for it, and its answer is taken in the first tick after it came.
class NetworkTimeManager final : public DI::IInitializable, public DI::ITickable, public DI::IDisposable {
 public:
  // Subscribes to ApplicationPauseSignal (which must be declared) for the whole run. `udp`,
  // `time` and `signalBus` must outlive the manager; `udp` is used from the query's thread.
  NetworkTimeManager(Net::IUdp& udp, Helpers::NtpTime::Settings timeServer, const Engine::ITime& time,
                     DI::SignalBus& signalBus);
  // Waits for a query under way.
  ~NetworkTimeManager() override;

  // Seconds of the last answer plus the time since; the same all through one frame. Until the
  // first answer it counts from the device clock read at initialisation.
  double GetTotalSeconds() const { return _currentServerTotalSeconds.second + _time; }
  // Whether the last answer came from the time server (false: the device clock stands in).
  bool IsTrustedTime() const { return _currentServerTotalSeconds.first; }
  // Whether the first query has been answered (or has fallen back to the device clock).
  bool IsReady() const { return _isReady; }
  // Queries again; the answer restarts the time since, without a signal.
  void UpdateTimeData();

  // Starts the first query.
  void Initialize() override;
  // Takes an answer that has come, else adds the real time of the frame.
  void Tick() override;
  // Waits for a query under way: at most the name lookup plus one second.
  void Dispose() override;

 private:
  // Why a query was asked; a return from the background owes NetworkTimeReloadedSignal.
  enum class Query : int32_t { None = 0, OnDemand = 1, Reload = 2 };

  void StartQuery(Query query);
  void OnApplicationPause(bool paused);

  Helpers::NtpTime _ntpTime;
  const Engine::ITime& _engineTime;
  DI::SignalBus& _signalBus;
  std::pair<bool, double> _currentServerTotalSeconds{false, 0.0};
  double _time = 0;
  double _lastRealtime = 0;
  bool _rebaseOnNextTick = false;
  bool _isReady = false;
  Helpers::BackgroundJob<std::pair<bool, double>> _query;
  Query _running = Query::None;
  // Asked while a query ran: its answer would be older than the request, so it is asked again.
  Query _waiting = Query::None;
  DI::Subscription _pauseSubscription;
};

}  // namespace Game::Managers::NetworkTimeManager
