#include "services/PromoServiceManager/PromoServiceManager.h"

#include <span>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/Helpers/RetryDelay.h"
#include "platform/codec/PngEncoder.h"
#include "platform/core/Engine.h"
#include "platform/core/PackagedData.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/net/IHttp.h"
#include "platform/render/IImageDecoder.h"
#include "platform/render/Texture.h"
#include "platform/storage/Files.h"
#include "platform/storage/IPlayerPrefs.h"
#include "services/PromoServiceManager/PromoFeed.h"
#include "services/PromoServiceManager/PromoPicture.h"
#include "services/PromoServiceManager/Signals/PromoLoadedSignal.h"

namespace Game::Managers::PromoServiceManager {

namespace {

std::span<const uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

PromoServiceManager::PromoServiceManager(std::string feedAddress, Engine::Engine& engine, Storage::IPlayerPrefs* prefs)
    : _feedAddress(std::move(feedAddress)), _engine(engine), _prefs(prefs) {}

void PromoServiceManager::Construct(DI::Resolver& resolver) {
  _signalBus = &resolver.Resolve<DI::SignalBus>();
  _gameManager = resolver.TryResolve<GameManager::IGameManager>();
  _http = resolver.TryResolve<Net::IHttp>();
  _files = resolver.TryResolve<Storage::Files>();
  _decoder = resolver.TryResolve<Render::IImageDecoder>();
}

void PromoServiceManager::OnCreated() {}

void PromoServiceManager::OnStart() {
  // Without the network, a place for the cache or a picture reader there is nothing to show.
  if (!_http || !_files || !_decoder || !_signalBus) return;
  _engine.Routines().Start(Load(_feedAddress + DocumentPath), this);
}

bool PromoServiceManager::IsOverLimit(const Net::HttpRequest& request, size_t maxBytes) {
  return request.BytesReceived() > int64_t(maxBytes) || request.BytesExpected() > int64_t(maxBytes) ||
         request.Body().size() > maxBytes;
}

std::string PromoServiceManager::CachePath(const GameDefinition& entry) const {
  return std::string(CacheFolder) + "/" + PromoFeed::CacheKey(entry);
}

Engine::Routine PromoServiceManager::Load(std::string url) {
  Engine::ILog& log = _engine.Log();
  // Our requests keep no download cache, so there is nothing to wait for before asking.
  auto request = _http->Get(url);
  while (!request->IsDone()) {
    if (IsOverLimit(*request, MaxFeedBytes)) {
      request->Cancel();
      log.WarningF("Promo feed is larger than {0} bytes; no promotion is shown", MaxFeedBytes);
      co_return;
    }
    co_await Engine::NextFrame{};
  }
  if (!request->IsSuccess()) co_return;
  if (IsOverLimit(*request, MaxFeedBytes)) {
    log.WarningF("Promo feed is larger than {0} bytes; no promotion is shown", MaxFeedBytes);
    co_return;
  }
  const std::string xml = request->Body();
  request.reset();

  const Engine::IPackagedData& packaged = _engine.PackagedData();
  auto config = packaged.Exists(ConfigPath) ? packaged.ReadBytes(ConfigPath) : std::nullopt;
  if (!config) {
    log.Warning("Config main.ini not found.");
    co_return;
  }
  const auto lines = PromoFeed::SplitLines(std::string_view(reinterpret_cast<const char*>(config->data()), config->size()));
  const auto portal = PromoFeed::FindValue(lines, "portal");
  const auto language = PromoFeed::FindValue(lines, "lang");
  if (!portal || !language) {
    log.Warning("Config main.ini names no portal or lang; no promotion is shown");
    co_return;
  }
  std::string error;
  auto document = PromoFeed::Parse(xml, {*portal, *language, PromoFeed::FindValue(lines, "game_name")}, error);
  if (!document) {
    log.WarningF("Promo feed refused: {0}", error);
    co_return;
  }
  if (document->EntriesLeftOut > 0)
    log.WarningF("Promo feed lists more than {0} games; {1} are left out", PromoFeed::MaxEntries,
                 document->EntriesLeftOut);
  if (document->Date) {
    const std::string stored = _prefs ? _prefs->GetString(DatePreference) : std::string();
    if (*document->Date != stored) {
      if (_prefs) {
        _prefs->SetString(DatePreference, *document->Date);
        _prefs->Save();
      }
      if (_files->Exists(CacheFolder)) _files->DeleteRecursive(CacheFolder);
    }
  }
  _entries = std::move(document->Entries);

  // The cache first; a file that no longer reads as a picture goes, and is fetched again.
  int work = 0;
  for (GameDefinition& entry : _entries) {
    const std::string path = CachePath(entry);
    if (!_files->Exists(path)) continue;
    auto bytes = _files->ReadBytes(path, PromoPicture::MaxBytes);
    std::string why = "it cannot be read";
    if (bytes) entry.loadedTexture = PromoPicture::Decode(*_decoder, *bytes, why);
    if (!entry.loadedTexture) {
      log.WarningF("Promo cache file {0} is dropped: {1}", path, why);
      _files->Delete(path);
    }
    if (++work % PicturesPerFrame == 0) co_await Engine::NextFrame{};
  }

  co_await Download(&GameDefinition::jpegUrl);
  bool again = false;
  for (const GameDefinition& entry : _entries) again = again || (!entry.loadedTexture && entry.pngUrl == entry.jpegUrl);
  // The same address a second time: give the server a moment first.
  if (again) co_await Engine::SecondsRealtime{Helpers::RetryDelay::FirstSeconds};
  co_await Download(&GameDefinition::pngUrl);

  for (const GameDefinition& entry : _entries) {
    if (!entry.loadedTexture) continue;
    const std::string path = CachePath(entry);
    if (_files->Exists(path)) continue;
    if (!_files->CreateFolder(CacheFolder)) break;
    const auto& texture = *entry.loadedTexture;
    const auto png = Codec::PngEncoder::Encode(texture.Width(), texture.Height(), texture.Pixels());
    _files->WriteBytes(path, png);
    if (++work % PicturesPerFrame == 0) co_await Engine::NextFrame{};
  }

  for (GameDefinition& entry : _entries)
    if (entry.loadedTexture) gameDefinitions.push_back(std::move(entry));
  _entries.clear();
  if (gameDefinitions.empty()) co_return;
  isReady = true;
  _signalBus->Fire(Signals::PromoLoadedSignal{});
}

Engine::Routine PromoServiceManager::Download(std::string GameDefinition::*address) {
  Engine::ILog& log = _engine.Log();
  // Every download at once; then each waited for in entry order.
  std::vector<std::pair<GameDefinition*, std::unique_ptr<Net::HttpRequest>>> downloads;
  for (GameDefinition& entry : _entries)
    if (!entry.loadedTexture) downloads.emplace_back(&entry, _http->Get(entry.*address));
  int work = 0;
  for (auto& [entry, request] : downloads) {
    while (!request->IsDone()) {
      for (auto& [other, pending] : downloads)
        if (pending && !pending->IsDone() && IsOverLimit(*pending, PromoPicture::MaxBytes)) pending->Cancel();
      if (request->IsDone()) break;
      co_await Engine::NextFrame{};
    }
    if (request->IsSuccess()) {
      std::string why;
      entry->loadedTexture = PromoPicture::Decode(*_decoder, BytesOf(request->Body()), why);
      if (!entry->loadedTexture) log.WarningF("Promo picture {0} is refused: {1}", request->Url(), why);
      if (++work % PicturesPerFrame == 0) co_await Engine::NextFrame{};
    } else if (request->WasCancelled()) {
      log.WarningF("Promo picture {0} is refused: it is larger than {1} bytes", request->Url(), PromoPicture::MaxBytes);
    }
    request.reset();
  }
}

}  // namespace Game::Managers::PromoServiceManager
