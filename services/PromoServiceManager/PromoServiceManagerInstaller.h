#pragma once
#include <string>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}
namespace Storage {
class IPlayerPrefs;
}

namespace Game::Managers::PromoServiceManager {

// Declares PromoLoadedSignal and binds PromoServiceManager, made as a new component on a new object
// "PromoServiceManager" when the scope is built.
class PromoServiceManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    // The promotion service's endpoint; the feed is "promo_mobile.xml" below it.
    std::string FeedAddress = "http://127.0.0.1:8642/promo/";
  };

  // `prefs` (may be null: the feed's date is then not kept) must outlive the scope.
  PromoServiceManagerInstaller(Settings settings, Context::InstallContext& context, Storage::IPlayerPrefs* prefs)
      : _settings(std::move(settings)), _context(context), _prefs(prefs) {}
  void InstallBindings(DI::Container& container) override;

  // Authored field: "FeedAddress" (text).
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Storage::IPlayerPrefs* _prefs;
};

}  // namespace Game::Managers::PromoServiceManager
