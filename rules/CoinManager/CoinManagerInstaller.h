#pragma once
#include <cstdint>

#include "platform/di/Installer.h"

namespace Engine {
class FieldReader;
}

namespace Game::Managers::CoinManager {

// Declares CoinsUpdatedSignal and binds CoinManager with the authored start balance and the coins
// of a won level, made when the scope is built.
class CoinManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    int32_t StartCoinsValue = 0;
    int32_t CoinsPerLevel = 0;
  };
  explicit CoinManagerInstaller(Settings settings) : _settings(settings) {}
  // Authored fields: "StartCoinsValue", "CoinsPerLevel".
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
};

}  // namespace Game::Managers::CoinManager
