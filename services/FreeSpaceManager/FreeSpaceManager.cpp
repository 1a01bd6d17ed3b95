/*
 * Answers space questions by asking the disk at each call and keeps no figure between calls.
 * Separately, between Initialize and Dispose, it listens for SpaceErrorSignal and opens the error
 * window from OnSpaceError.
 */
#include "services/FreeSpaceManager/FreeSpaceManager.h"

#include <any>
#include <string>
#include <vector>

#include "kernel/GameManager/IGameManager.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/IDiskSpace.h"
#include "services/FreeSpaceManager/Signals/SpaceErrorSignal.h"
#include "services/Interfaces/IErrorWindowOpener.h"

namespace Game::Managers::FreeSpaceManager {

FreeSpaceManager::FreeSpaceManager(const Storage::IDiskSpace& diskSpace, DI::SignalBus& signalBus,
                                   GameManager::IGameManager& gameManager, Interfaces::IErrorWindowOpener& windowOpener,
                                   Engine::ILog& log)
    : _diskSpace(diskSpace), _signalBus(signalBus), _gameManager(gameManager), _windowOpener(windowOpener), _log(log) {
  if (auto free = _diskSpace.FreeMegabytes())
    _log.InfoF("Available free space on device: {0} mb", *free);
  else
    _log.Info("Can't access to aviable space.");
}

bool FreeSpaceManager::IsAviabilityFreeSpace() const {
  auto free = _diskSpace.FreeMegabytes();
  // The comparison is strict: with exactly 10 MB free the answer is false, with 11 it is true.
  return !free || *free > MinimumFreeMegabytes;
}

bool FreeSpaceManager::AviabilityNeedSpace(int64_t bytes) const {
  auto free = _diskSpace.FreeMegabytes();
  if (!free) return true;
  // 1048576 bytes make one megabyte, so 5242880 bytes need 5.0 mb. An exact fit is refused: 5 free
  // gives false, 6 gives true.
  const float need = static_cast<float>(bytes) / 1048576.0f;
  _log.InfoF("Need space: {0} mb, available space: {1} mb", need, *free);
  return need < static_cast<float>(*free);
}

void FreeSpaceManager::Initialize() {
  _spaceErrorSubscription = _signalBus.Subscribe<Signals::SpaceErrorSignal>([this] { OnSpaceError(); });
}

void FreeSpaceManager::Dispose() { _spaceErrorSubscription.Unsubscribe(); }

void FreeSpaceManager::OnSpaceError() {
  _log.Info("Need free space on device");
  // Outside the menu the signal is logged but no window opens, and nothing is remembered for
  // showing it later.
  if (_gameManager.GetCurrentState() != GameManager::GameState::Menu) return;
  _windowOpener.ShowGenericErrorWindow({std::string(SpaceErrorOkKey), std::string(SpaceErrorHeaderKey)});
}

}  // namespace Game::Managers::FreeSpaceManager
