#include "services/PromoServiceManager/PromoServiceManager.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <span>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/Helpers/BackgroundJob.h"
#include "kernel/Helpers/RetryDelay.h"
#include "platform/codec/PngEncoder.h"
#include "platform/core/Engine.h"
#include "platform/core/PackagedData.h"
#include "platform/core/Time.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/net/IHttp.h"
#include "platform/render/IImageDecoder.h"
#include "platform/render/Texture.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Files.h"
#include "platform/storage/IPlayerPrefs.h"
#include "services/PromoServiceManager/PromoFeed.h"
#include "services/PromoServiceManager/PromoPicture.h"
#include "services/PromoServiceManager/Signals/PromoLoadedSignal.h"

namespace Game::Managers::PromoServiceManager {

namespace {

namespace fs = std::filesystem;

// What the picture thread made of one entry.
struct PictureResult {
  std::shared_ptr<const Render::Texture> Texture;
  // Why there is no picture.
  std::string Why;
  // The picture would not fit in the room left.
  bool IsTooLargeForTheRoom = false;
  // Why the picture could not be cached; empty when it was, or needed not be.
  std::string CacheError;
};

size_t PixelBytes(int width, int height) { return size_t(width) * size_t(height) * 4; }

// One picture to make on the picture thread: its bytes, or the cache file to read them from, and
// where to cache it.
struct PictureWork {
  std::vector<uint8_t> Bytes;
  std::optional<fs::path> ReadFrom;
  std::optional<fs::path> CacheTo;
};

// On the picture thread. A picture is made only when WorkFactor times its pixels fit in `room`, and
// written as PNG to `CacheTo` when given and not there yet. Touches nothing but its arguments and
// the files named.
PictureResult MakePicture(const Render::IImageDecoder& decoder, PictureWork work, size_t room) {
  PictureResult result;
  std::vector<uint8_t> bytes = std::move(work.Bytes);
  if (work.ReadFrom) {
    auto read = Storage::AtomicFile::Read(*work.ReadFrom, PromoPicture::MaxBytes, result.Why);
    if (!read) return result;
    bytes = std::move(*read);
  }
  const PromoPicture::Header header = PromoPicture::Probe(bytes);
  if (header.Width > 0 && header.Height > 0 && header.Width <= PromoPicture::MaxSide &&
      header.Height <= PromoPicture::MaxSide &&
      PixelBytes(header.Width, header.Height) * PromoServiceManager::WorkFactor > room) {
    result.IsTooLargeForTheRoom = true;
    return result;
  }
  result.Texture = PromoPicture::Decode(decoder, bytes, result.Why);
  std::error_code ec;
  if (!result.Texture || !work.CacheTo || fs::exists(*work.CacheTo, ec)) return result;
  // A PNG that decoded whole is cached as it came; anything else is encoded as PNG first.
  if (PromoPicture::IsPng(bytes)) {
    Storage::AtomicFile::Write(*work.CacheTo, bytes, result.CacheError);
  } else {
    const auto& texture = *result.Texture;
    bytes.clear();
    bytes.shrink_to_fit();
    Storage::AtomicFile::Write(*work.CacheTo,
                               Codec::PngEncoder::Encode(texture.Width(), texture.Height(), texture.Pixels()),
                               result.CacheError);
  }
  return result;
}

// The pictures of a run of entries, in order, until one does not fit in `room`.
std::vector<PictureResult> MakePictures(const Render::IImageDecoder& decoder, std::vector<PictureWork> works,
                                        size_t room) {
  std::vector<PictureResult> results;
  for (PictureWork& work : works) {
    results.push_back(MakePicture(decoder, std::move(work), room));
    const PictureResult& made = results.back();
    if (made.IsTooLargeForTheRoom) break;
    if (made.Texture) room -= PixelBytes(made.Texture->Width(), made.Texture->Height());
  }
  return results;
}

}  // namespace

// One entry on its way to a picture.
struct PromoServiceManager::Fetch {
  size_t Index = 0;
  // Read from the cache file first.
  bool FromCache = false;
  std::string GameDefinition::*Address = &GameDefinition::jpegUrl;
  std::unique_ptr<Net::HttpRequest> Request;
  // The same address a second time waits until then (real time); 0: no retry waits.
  double RetryAt = 0;
  // Its picture is being made.
  bool IsInJob = false;
  bool IsDone = false;
};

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
  // The date is kept in the preferences and so written with every save: a long one is not a date.
  if (_prefs && _prefs->GetString(DatePreference).size() > MaxDateBytes) {
    _prefs->DeleteKey(DatePreference);
    _prefs->Save();
  }
  if (document->Date && document->Date->size() > MaxDateBytes) {
    log.WarningF("Promo feed date is longer than {0} bytes; it is not kept", MaxDateBytes);
    document->Date.reset();
  }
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
  _cachePaths.clear();
  for (const GameDefinition& entry : _entries)
    _cachePaths.push_back(std::string(CacheFolder) + "/" + PromoFeed::CacheKey(entry));

  co_await LoadPictures();

  for (GameDefinition& entry : _entries)
    if (entry.loadedTexture) gameDefinitions.push_back(std::move(entry));
  _entries.clear();
  if (gameDefinitions.empty()) co_return;
  isReady = true;
  _signalBus->Fire(Signals::PromoLoadedSignal{});
}

PromoServiceManager::Fetch PromoServiceManager::BeginFetch(size_t index) {
  Fetch fetch;
  fetch.Index = index;
  std::error_code ec;
  const auto file = _files->Resolve(_cachePaths[index]);
  fetch.FromCache = file && fs::exists(*file, ec);
  if (!fetch.FromCache) fetch.Request = _http->Get(_entries[index].jpegUrl);
  return fetch;
}

void PromoServiceManager::NextAddress(Fetch& fetch) {
  fetch.Request.reset();
  GameDefinition& entry = _entries[fetch.Index];
  if (fetch.Address == &GameDefinition::pngUrl) {
    fetch.IsDone = true;
    return;
  }
  fetch.Address = &GameDefinition::pngUrl;
  // The same address a second time: give the server a moment first.
  if (entry.pngUrl == entry.jpegUrl)
    fetch.RetryAt = _engine.Time().RealtimeSinceStartup() + Helpers::RetryDelay::FirstSeconds;
  else
    fetch.Request = _http->Get(entry.pngUrl);
}

void PromoServiceManager::StartDueRetry(Fetch& fetch) {
  if (fetch.Request || fetch.IsDone || fetch.FromCache || fetch.RetryAt <= 0) return;
  if (_engine.Time().RealtimeSinceStartup() < fetch.RetryAt) return;
  fetch.RetryAt = 0;
  fetch.Request = _http->Get(_entries[fetch.Index].*fetch.Address);
}

Engine::Routine PromoServiceManager::LoadPictures() {
  Engine::ILog& log = _engine.Log();
  const Render::IImageDecoder& decoder = *_decoder;
  // Downloads run ahead of the entries in hand, at most DownloadsAtOnce at a time; cached entries
  // need none. The pictures are made in feed order, a run of ready entries at a time, so the
  // budget goes to the first games.
  std::deque<Fetch> window;
  size_t next = 0;
  size_t held = 0;
  bool isFull = false;
  std::optional<bool> hasCacheFolder;
  Helpers::BackgroundJob<std::vector<PictureResult>> job;
  // Downloaded entries count until their pictures are made: no more than DownloadsAtOnce bodies
  // are held, and nothing is fetched far past the entry that fills the budget.
  auto downloading = [&window] {
    size_t count = 0;
    for (const Fetch& fetch : window) count += !fetch.FromCache && !fetch.IsDone;
    return count;
  };
  for (;;) {
    while (!isFull && next < _entries.size() && window.size() < MaxEntriesInHand && downloading() < DownloadsAtOnce)
      window.push_back(BeginFetch(next++));
    while (!window.empty() && window.front().IsDone && !window.front().IsInJob) window.pop_front();
    if (window.empty()) {
      if (isFull || next >= _entries.size()) break;
      continue;
    }

    for (Fetch& fetch : window) {
      StartDueRetry(fetch);
      if (!fetch.Request) continue;
      if (!fetch.Request->IsDone() && IsOverLimit(*fetch.Request, PromoPicture::MaxBytes)) fetch.Request->Cancel();
      if (!fetch.Request->IsDone() || fetch.Request->IsSuccess()) continue;
      if (fetch.Request->WasCancelled())
        log.WarningF("Promo picture {0} is refused: it is larger than {1} bytes", fetch.Request->Url(),
                     PromoPicture::MaxBytes);
      NextAddress(fetch);
    }

    if (auto results = job.TryTake()) {
      for (size_t i = 0; i < results->size(); ++i) {
        PictureResult& made = (*results)[i];
        Fetch& fetch = window[i];
        GameDefinition& entry = _entries[fetch.Index];
        fetch.IsInJob = false;
        if (made.IsTooLargeForTheRoom) {
          isFull = true;
          break;
        }
        if (!made.CacheError.empty())
          log.WarningF("Promo cache file {0} cannot be written: {1}", _cachePaths[fetch.Index], made.CacheError);
        if (made.Texture) {
          held += PixelBytes(made.Texture->Width(), made.Texture->Height());
          entry.loadedTexture = std::move(made.Texture);
          fetch.IsDone = true;
        } else if (fetch.FromCache) {
          // A file that no longer reads as a picture goes, and is fetched again.
          log.WarningF("Promo cache file {0} is dropped: {1}", _cachePaths[fetch.Index], made.Why);
          _files->Delete(_cachePaths[fetch.Index]);
          fetch.FromCache = false;
          fetch.Request = _http->Get(entry.jpegUrl);
        } else {
          log.WarningF("Promo picture {0} is refused: {1}", entry.*fetch.Address, made.Why);
          NextAddress(fetch);
        }
      }
      if (isFull) break;
      continue;
    }

    if (!job.IsRunning()) {
      // The run of entries from the first one whose bytes are at hand.
      std::vector<PictureWork> works;
      for (Fetch& fetch : window) {
        if (fetch.IsDone) break;
        PictureWork work;
        if (fetch.FromCache) {
          work.ReadFrom = _files->Resolve(_cachePaths[fetch.Index]);
        } else if (fetch.Request && fetch.Request->IsDone()) {
          if (!hasCacheFolder) hasCacheFolder = _files->CreateFolder(CacheFolder);
          if (*hasCacheFolder) work.CacheTo = _files->Resolve(_cachePaths[fetch.Index]);
          work.Bytes.assign(fetch.Request->Body().begin(), fetch.Request->Body().end());
          fetch.Request.reset();
        } else {
          break;
        }
        fetch.IsInJob = true;
        works.push_back(std::move(work));
      }
      if (!works.empty()) {
        const size_t room = PictureMemoryBudget > held ? PictureMemoryBudget - held : 0;
        job = Helpers::BackgroundJob<std::vector<PictureResult>>(
            [&decoder, works = std::move(works), room]() mutable { return MakePictures(decoder, std::move(works), room); });
      }
    }
    co_await Engine::NextFrame{};
  }
  if (isFull) {
    size_t shown = 0;
    for (const GameDefinition& entry : _entries) shown += entry.loadedTexture != nullptr;
    log.InfoF("Promo pictures fill their memory budget of {0} bytes; the games after the first {1} are left out",
              PictureMemoryBudget, shown);
  }
}

}  // namespace Game::Managers::PromoServiceManager
