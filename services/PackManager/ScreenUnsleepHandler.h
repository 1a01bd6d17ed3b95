#pragma once
#include <functional>
#include <vector>

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}

namespace Game::Managers::PackManager {

// Keeps the screen awake while pack downloads run: from a pack's start signal to its loaded signal.
class ScreenUnsleepHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  // `setNeverSleep(true)` keeps the screen on; false gives it back to the system setting.
  ScreenUnsleepHandler(DI::SignalBus& signalBus, std::function<void(bool)> setNeverSleep, Engine::ILog& log);

  void Initialize() override;
  void Dispose() override;
  const std::vector<int>& LoadingPacks() const { return _loadingPacks; }

 private:
  void Apply();

  DI::SignalBus& _signalBus;
  std::function<void(bool)> _setNeverSleep;
  Engine::ILog& _log;
  // A number may occur more than once.
  std::vector<int> _loadingPacks;
  DI::Subscription _started;
  DI::Subscription _loaded;
};

}  // namespace Game::Managers::PackManager
