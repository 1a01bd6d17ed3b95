#pragma once
#include <utility>

#include "frame/Configuration/StorePage.h"
#include "platform/di/Installer.h"

namespace Engine {
class FieldReader;
}

namespace Game::Configuration {

// Binds the authored store page for the windows that lead the player there.
class StorePageInstaller final : public DI::Installer {
 public:
  explicit StorePageInstaller(StorePage page) : _page(std::move(page)) {}
  void InstallBindings(DI::Container& container) override;

  // Authored field: "StorePage" (the page's link).
  static StorePage ReadSettings(const Engine::FieldReader& fields);

 private:
  StorePage _page;
};

}  // namespace Game::Configuration
