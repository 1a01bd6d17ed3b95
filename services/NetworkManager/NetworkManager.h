#pragma once
#include <string>
#include <vector>

#include "kernel/Helpers/Timer.h"
#include "platform/core/Routine.h"
#include "platform/di/IDisposable.h"
#include "platform/di/ILateTickable.h"
#include "platform/di/Subscription.h"
#include "services/NetworkManager/ENetworkState.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
class ITime;
}  // namespace Engine
namespace Net {
class IHttp;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::Interfaces {
class IErrorWindowOpener;
}

namespace Game::Managers::NetworkManager {

// Knows whether the content server can be reached: checks at the first late tick, then every 30 s
// while it cannot, and at once when asked; once it can, nothing is checked until a download
// reports a network error. A check is a GET of the server's base address run as a routine on
// AsyncManager; any HTTP answer, whatever its status, means reachable.
class NetworkManager final : public DI::ILateTickable, public DI::IDisposable {
 public:
  // Seconds between checks while the server is unreachable.
  static constexpr float Timeout = 30.0f;

  // Subscribes to NetworkErrorSignal and NetworkForceCheckSignal, which must be declared.
  // Every collaborator must outlive the manager.
  NetworkManager(std::string url, Net::IHttp& http, AsyncManager::AsyncManager& asyncManager,
                 GameManager::IGameManager& gameManager, Interfaces::IErrorWindowOpener& windowOpener,
                 DI::SignalBus& signalBus, const Engine::ITime& time, Engine::ILog& log);
  ~NetworkManager() override;

  bool IsNetworkAviability() const { return _state == ENetworkState::Aviability; }
  ENetworkState GetState() const { return _state; }
  const std::string& Url() const { return _url; }

  void LateTick() override;
  // Unsubscribes and stops the checks under way.
  void Dispose() override;

 private:
  void StartCheck();
  Engine::Routine Check();
  void OnNetworkError();
  void OnNetworkForceCheck();

  std::string _url;
  ENetworkState _state = ENetworkState::Error;
  Helpers::Timer _timer;
  Net::IHttp& _http;
  AsyncManager::AsyncManager& _asyncManager;
  GameManager::IGameManager& _gameManager;
  Interfaces::IErrorWindowOpener& _windowOpener;
  Engine::ILog& _log;
  std::vector<Engine::RoutineHandle> _checks;
  DI::Subscription _networkErrorSubscription;
  DI::Subscription _forceCheckSubscription;
};

}  // namespace Game::Managers::NetworkManager
