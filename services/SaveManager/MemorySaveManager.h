#pragma once
#include <memory>

#include "platform/di/SignalBus.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "services/SaveManager/PlayerPrefsSaveManager.h"

namespace Game::Managers::SaveManager {

namespace detail {
// Built before the manager that loads from them.
struct MemorySaveManagerParts {
  Storage::MemoryPlayerPrefs MemoryPrefs;
  std::unique_ptr<DI::SignalBus> OwnBus;
};
}  // namespace detail

// The stored-preferences save manager over preferences that live as long as it does: for headless
// runs and tests without a preferences folder. Starts with the default profile "Player".
class MemorySaveManager final : private detail::MemorySaveManagerParts,
                                public PlayerPrefsManager::PlayerPrefsSaveManager {
 public:
  // Fires SaveSignal on a bus of its own.
  MemorySaveManager();
  // Fires SaveSignal on `signalBus`, which must declare it.
  explicit MemorySaveManager(DI::SignalBus& signalBus);

  // How many saves reached the preferences.
  int SaveCount() const { return MemoryPrefs.SaveCount(); }
  Storage::MemoryPlayerPrefs& Prefs() { return MemoryPrefs; }

 private:
  static DI::SignalBus& OwnBusOf(detail::MemorySaveManagerParts& parts);
};

}  // namespace Game::Managers::SaveManager
