#pragma once
#include <cstdint>

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}
namespace Storage {
class IDiskSpace;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::Interfaces {
class IErrorWindowOpener;
}

namespace Game::Managers::FreeSpaceManager {

// Whether the device has room for downloads (more than 10 MB free, asked anew each time), and the
// error window when a download failed for lack of it. When the free space cannot be known, there
// is taken to be enough: refusing every download would be worse than one failing.
class FreeSpaceManager final : public DI::IInitializable, public DI::IDisposable {
 public:
  // Megabytes that must be exceeded.
  static constexpr int64_t MinimumFreeMegabytes = 10;
  static constexpr const char* SpaceErrorOkKey = "ui.window.spaceerror.ok";
  static constexpr const char* SpaceErrorHeaderKey = "ui.window.spaceerror.header";

  // Logs the free space once. Every collaborator must outlive the manager.
  FreeSpaceManager(const Storage::IDiskSpace& diskSpace, DI::SignalBus& signalBus, GameManager::IGameManager& gameManager,
                   Interfaces::IErrorWindowOpener& windowOpener, Engine::ILog& log);

  // True when more than 10 whole megabytes are free, or when that cannot be known.
  bool IsAviabilityFreeSpace() const;
  // True when `bytes` fit in the free space (or when that cannot be known); logs both figures.
  bool AviabilityNeedSpace(int64_t bytes) const;

  // Subscribes to SpaceErrorSignal, which must be declared.
  void Initialize() override;
  void Dispose() override;

 private:
  void OnSpaceError();

  const Storage::IDiskSpace& _diskSpace;
  DI::SignalBus& _signalBus;
  GameManager::IGameManager& _gameManager;
  Interfaces::IErrorWindowOpener& _windowOpener;
  Engine::ILog& _log;
  DI::Subscription _spaceErrorSubscription;
};

}  // namespace Game::Managers::FreeSpaceManager
