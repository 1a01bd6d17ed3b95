#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "services/PromoServiceManager/GameDefinition.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Engine;
}
namespace Net {
class HttpRequest;
class IHttp;
}  // namespace Net
namespace Render {
class IImageDecoder;
}
namespace Storage {
class Files;
class IPlayerPrefs;
}  // namespace Storage
namespace Game::Managers::GameManager {
class IGameManager;
}

namespace Game::Managers::PromoServiceManager {

// Fetches the promotion feed once a run, picks this build's portal and language, leaves this game
// out, finds a picture for every entry (from the cache on the device, else by download, JPEG
// first) and publishes the entries that have one. Lives on its own object "PromoServiceManager";
// the load runs as a routine from the component's start, on the main thread. Nothing in it waits:
// requests are polled frame by frame, and pictures are decoded a few a frame.
class PromoServiceManager final : public Engine::Component, public Context::IInjectable {
 public:
  // A feed document larger than this is refused.
  static constexpr size_t MaxFeedBytes = 1024u * 1024;
  // Pictures decoded or encoded in one frame at most.
  static constexpr int PicturesPerFrame = 8;
  static constexpr const char* DocumentPath = "promo_mobile.xml";
  static constexpr const char* ConfigPath = "cfg/main.ini";
  static constexpr const char* DatePreference = "promo_date";
  // Under the private files folder.
  static constexpr const char* CacheFolder = "promo/.promocache";

  // `feedAddress` is the promotion service's endpoint (the document path is added to it). The
  // engine and the preferences (may be null: no date is kept) must outlive the component.
  PromoServiceManager(std::string feedAddress, Engine::Engine& engine, Storage::IPlayerPrefs* prefs);

  // True once at least one entry has been published.
  bool isReady = false;
  // The published entries, in feed order, each with its picture.
  std::vector<GameDefinition> gameDefinitions;

  void Construct(DI::Resolver& resolver) override;
  void OnCreated() override;
  void OnStart() override;

 private:
  Engine::Routine Load(std::string url);
  // Starts a download of each entry's address (chosen by `address`) that has no picture yet,
  // then takes the pictures of those that answered.
  Engine::Routine Download(std::string GameDefinition::*address);
  // Waits for `request` frame by frame, cancelling it once it grows past `maxBytes`.
  static bool IsOverLimit(const Net::HttpRequest& request, size_t maxBytes);
  std::string CachePath(const GameDefinition& entry) const;

  std::string _feedAddress;
  Engine::Engine& _engine;
  Storage::IPlayerPrefs* _prefs;
  DI::SignalBus* _signalBus = nullptr;
  GameManager::IGameManager* _gameManager = nullptr;
  Net::IHttp* _http = nullptr;
  Storage::Files* _files = nullptr;
  Render::IImageDecoder* _decoder = nullptr;
  std::vector<GameDefinition> _entries;
};

}  // namespace Game::Managers::PromoServiceManager
