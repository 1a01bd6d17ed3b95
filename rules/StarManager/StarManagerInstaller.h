#pragma once
#include <cstdint>

#include "platform/di/Installer.h"

namespace Engine {
class FieldReader;
}

namespace Game::Managers::StarManager {

// Declares StarsUpdatedSignal and binds StarManager with the stars of a full star chest, made
// when the scope is built.
class StarManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    int32_t MaxCountStar = 10;
  };
  explicit StarManagerInstaller(Settings settings) : _settings(settings) {}
  // Authored fields: "MaxCountStar".
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
};

}  // namespace Game::Managers::StarManager
