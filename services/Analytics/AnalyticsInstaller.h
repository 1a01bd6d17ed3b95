#pragma once
#include <string>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Analytics {

// The analytics of the application scope: declares AnalyticsLevelProgressSignal; binds
// AnalyticsGlobalContext, the social kit, the four services in the order they are called (engine,
// social, attribution, product analytics), the group over them, AnalyticsUserProperties and
// ApplicationQuitHandler; everything once, made when the scope is built.
class AnalyticsInstaller final : public DI::Installer {
 public:
  // Authored values. The token and the key are secrets of the outside services: they go to their
  // kits and nowhere else (no log line, no file).
  struct Settings {
    std::string AttributionAppToken;
    std::string ProductAnalyticsApiKey;
    // Whether the attribution and product-analytics services log what they send.
    bool IsLogging = false;
  };

  AnalyticsInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "AttributionAppToken", "ProductAnalyticsApiKey" (texts), "IsLogging".
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Analytics
