#pragma once

namespace Context {
class InstallerRegistry;
}
namespace Storage {
class IPlayerPrefs;
}

namespace Game {

// What the services are built with. Both choices are the program's, not the scene data's.
struct ServicesPlatform {
  // The stored preferences the saves go to (must outlive every scope the save manager is installed
  // in); none keeps the saves in memory.
  Storage::IPlayerPrefs* Prefs = nullptr;
  // Off: "PackManagerInstaller" binds the pack manager with nothing to deliver (no loaders, no
  // network checks), for test worlds that do not exercise the content delivery.
  bool ContentDelivery = true;
};

// Makes the services' installers available to scene data by name: "SaveManagerInstaller"
// {"PreferenceName"}, "PackManagerInstaller" {"UrlPackServer", "CountPack", "LengthPack"} (which
// brings the reachability and free-space checks), "AnalyticsInstaller" {"AttributionAppToken",
// "ProductAnalyticsApiKey", "IsLogging"}, "SocialKitInstaller", "AnalyticsLevelContextInstaller"
// (level scenes), "PromoServiceManagerInstaller" {"FeedAddress"}, "NetworkTimeManagerInstaller"
// {"TimeServerHost", "TimeServerPort"} and "ResourceGuardInstaller".
// Call once, before the boot scene loads.
void RegisterServices(const ServicesPlatform& platform, Context::InstallerRegistry& installers);

}  // namespace Game
