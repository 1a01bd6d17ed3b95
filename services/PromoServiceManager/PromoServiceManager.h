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
// the load runs as a routine from the component's start. Nothing in it waits on the main thread:
// requests are polled frame by frame, a few at a time, and pictures are read, decoded and cached
// on a thread of their own, one at a time in feed order. Only the first pictures that fit in
// PictureMemoryBudget are kept: the window shows the first games of the feed, and a feed of
// hundreds of large pictures must not take the game's memory.
class PromoServiceManager final : public Engine::Component, public Context::IInjectable {
 public:
  // A feed document larger than this is refused.
  static constexpr size_t MaxFeedBytes = 1024u * 1024;
  // The memory the promotion pictures may take, in bytes of decoded pixels (four a pixel): those
  // kept, plus the one being made, which needs WorkFactor times its own size while it is decoded
  // and encoded for the cache. Entries from the first picture that does not fit on are left out.
  static constexpr size_t PictureMemoryBudget = 32u * 1024 * 1024;
  static constexpr size_t WorkFactor = 3;
  // Picture downloads under way at one time (each at most PromoPicture::MaxBytes).
  static constexpr size_t DownloadsAtOnce = 4;
  // Entries taken in hand at one time, cached ones among them.
  static constexpr size_t MaxEntriesInHand = 64;
  static constexpr const char* DocumentPath = "promo_mobile.xml";
  static constexpr const char* ConfigPath = "cfg/main.ini";
  static constexpr const char* DatePreference = "promo_date";
  // A feed date longer than this is not kept (nor a stored one from an older run).
  static constexpr size_t MaxDateBytes = 64;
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
  struct Fetch;

  Engine::Routine Load(std::string url);
  // Gives the entries their pictures, in feed order, until the budget is full.
  Engine::Routine LoadPictures();
  Fetch BeginFetch(size_t index);
  // After a failed try: the PNG address after the JPEG one, then nothing.
  void NextAddress(Fetch& fetch);
  // Starts the download a retry was waiting for, once its time has come.
  void StartDueRetry(Fetch& fetch);
  static bool IsOverLimit(const Net::HttpRequest& request, size_t maxBytes);

  std::string _feedAddress;
  Engine::Engine& _engine;
  Storage::IPlayerPrefs* _prefs;
  DI::SignalBus* _signalBus = nullptr;
  GameManager::IGameManager* _gameManager = nullptr;
  Net::IHttp* _http = nullptr;
  Storage::Files* _files = nullptr;
  Render::IImageDecoder* _decoder = nullptr;
  std::vector<GameDefinition> _entries;
  // Where each entry's picture is cached: "CacheFolder/<key>".
  std::vector<std::string> _cachePaths;
};

}  // namespace Game::Managers::PromoServiceManager
