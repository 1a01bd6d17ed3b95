/*
 * Runs a small state machine over _state. LateTick starts a check from Error when the timer fires,
 * or from ForceCheck without waiting; Check moves to Checking, waits for the request and settles
 * on Aviability or Error. The two signals steer it from outside: an error report sets Error, and a
 * force request cuts the wait short. Callers read the stored state, so asking costs no request.
 */
#include "services/NetworkManager/NetworkManager.h"

#include <algorithm>
#include <memory>

#include "kernel/Async/AsyncManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/net/IHttp.h"
#include "services/Interfaces/IErrorWindowOpener.h"
#include "services/NetworkManager/Signals/NetworkErrorSignal.h"
#include "services/NetworkManager/Signals/NetworkForceCheckSignal.h"

namespace Game::Managers::NetworkManager {

NetworkManager::NetworkManager(std::string url, Net::IHttp& http, AsyncManager::AsyncManager& asyncManager,
                               GameManager::IGameManager& gameManager, Interfaces::IErrorWindowOpener& windowOpener,
                               DI::SignalBus& signalBus, const Engine::ITime& time, Engine::ILog& log)
    : _url(std::move(url)),
      // Period 0 and one count: it fires on its first tick, so the first frame checks.
      _timer(0.0f, 1, &time),
      _http(http),
      _asyncManager(asyncManager),
      _gameManager(gameManager),
      _windowOpener(windowOpener),
      _log(log) {
  _networkErrorSubscription = signalBus.Subscribe<Signals::NetworkErrorSignal>([this] { OnNetworkError(); });
  _forceCheckSubscription = signalBus.Subscribe<Signals::NetworkForceCheckSignal>([this] { OnNetworkForceCheck(); });
}

// Dispose can run twice, through IDisposable and again here; the second time the list of checks is
// already empty.
NetworkManager::~NetworkManager() { Dispose(); }

void NetworkManager::LateTick() {
  switch (_state) {
    case ENetworkState::Error:
      if (_timer.Tick(-1.0f)) StartCheck();
      break;
    case ENetworkState::ForceCheck: StartCheck(); break;
    case ENetworkState::Aviability:
    case ENetworkState::Checking: break;
  }
}

void NetworkManager::Dispose() {
  _networkErrorSubscription.Unsubscribe();
  _forceCheckSubscription.Unsubscribe();
  // A check holds this manager; none may resume after it is gone. Stopping one drops its request.
  auto checks = std::move(_checks);
  _checks.clear();
  for (auto handle : checks) _asyncManager.StopRoutine(handle);
}

void NetworkManager::StartCheck() {
  auto& routines = _asyncManager.GetWorld().Routines();
  // Handles of finished checks are dropped before a new one is added, so the list does not grow
  // with every retry.
  std::erase_if(_checks, [&routines](Engine::RoutineHandle h) { return !routines.IsRunning(h); });
  _checks.push_back(_asyncManager.StartRoutine(Check()));
}

Engine::Routine NetworkManager::Check() {
  _log.Info("Start check network on url: " + _url);
  _state = ENetworkState::Checking;
  // The request belongs to the coroutine's frame, so the reference in the wait condition stays
  // valid while the routine is suspended.
  std::unique_ptr<Net::HttpRequest> request = _http.Get(_url);
  co_await Engine::Until{[&request] { return request->IsDone(); }};
  const bool reachable = !request->HasTransportError();
  _log.InfoF("Current network aviability status: {0}", reachable ? "True" : "False");
  _state = reachable ? ENetworkState::Aviability : ENetworkState::Error;
  // The wait counts from the end of a check, not its start: one that fails at second 100 is
  // followed by the next at about second 130.
  _timer.Restart(Timeout);
}

void NetworkManager::OnNetworkError() {
  _state = ENetworkState::Error;
  if (_gameManager.GetCurrentState() == GameManager::GameState::Menu) _windowOpener.ShowNetworkErrorWindow();
}

void NetworkManager::OnNetworkForceCheck() {
  // Only Error is changed. While a check is under way, or once the server is known to be
  // reachable, the request has no effect.
  if (_state == ENetworkState::Error) _state = ENetworkState::ForceCheck;
}

}  // namespace Game::Managers::NetworkManager
