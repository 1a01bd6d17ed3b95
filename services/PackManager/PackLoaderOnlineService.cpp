/*
 * Downloads queued packs one at a time, the scene bundle and then the settings bundle of each. A
 * body must open as a bundle in memory and match its checksum, where one is listed, before it is
 * written to the persistent folder and opened again from there. A failed attempt is reported
 * through ReportError and the same file is requested afresh, with no limit on attempts.
 * LoadedLevelPackSignal follows once both bundles have been handed to the pack.
 */
#include "services/PackManager/PackLoaderOnlineService.h"

#include <algorithm>
#include <memory>

#include "kernel/Async/AsyncManager.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/BundleRequest.h"
#include "platform/codec/Md5.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/IHttp.h"
#include "platform/storage/Files.h"
#include "services/FreeSpaceManager/Signals/SpaceErrorSignal.h"
#include "services/NetworkManager/Signals/NetworkErrorSignal.h"
#include "services/PackManager/LevelPack.h"
#include "services/PackManager/LevelPackNames.h"
#include "services/PackManager/LevelPackVerificator.h"
#include "services/PackManager/Signals/LoadedLevelPackSignal.h"
#include "services/PackManager/Signals/StartedLoadingLevelPackSignal.h"

namespace Game::Managers::PackManager {

namespace {

// Whole percent of a transfer, 0 to 100.
int DownloadPercent(const Net::HttpRequest& request) {
  // The whole file is here once the server has answered it.
  if (request.IsDone()) return request.IsSuccess() ? 100 : 0;
  // An unknown or zero size reads as 0 percent, which also keeps the division below from dividing
  // by zero.
  const int64_t expected = request.BytesExpected();
  if (expected <= 0) return 0;
  // Clamping keeps the result within 0 to 100 even if more bytes arrive than were announced.
  const int64_t received = std::clamp<int64_t>(request.BytesReceived(), 0, expected);
  // The product is 64-bit: 30,000,000 bytes times 100 is already beyond a 32-bit int. The division
  // rounds down, so 1,999 of 2,000 bytes gives 99.
  return static_cast<int>(received * 100 / expected);
}

}  // namespace

// Both predicates are called without a test for emptiness; an empty std::function would throw at
// the first wait in Run.
PackLoaderOnlineService::PackLoaderOnlineService(LevelPackPlace& place, Net::IHttp& http,
                                                 AsyncManager::AsyncManager& asyncManager,
                                                 std::function<bool()> isNetworkAvailable,
                                                 std::function<bool()> isFreeSpaceAvailable, DI::SignalBus& signalBus,
                                                 std::string url, std::string version,
                                                 const LevelPackVerificator& verificator)
    : PackLoaderQueue(asyncManager),
      _place(place),
      _http(http),
      _isNetworkAvailable(std::move(isNetworkAvailable)),
      _isFreeSpaceAvailable(std::move(isFreeSpaceAvailable)),
      _signalBus(signalBus),
      _url(std::move(url)),
      _version(std::move(version)),
      _verificator(verificator) {}

PackLoaderOnlineService::~PackLoaderOnlineService() = default;

void PackLoaderOnlineService::ResetCurrent() { _currentProgress = 0; }

// Logs the failure, tells the rest of the game through a signal where the kind calls for one, and
// marks the half of the pack that failed. It does not stop the download: the caller loops, so a
// pack marked failed here can still be loaded by a later attempt.
void PackLoaderOnlineService::ReportError(EDownloadError error, const std::string& cause, bool settings,
                                          LevelPack& pack) {
  // Indexed by the numeric value of the error, so the names must keep the order of EDownloadError,
  // and a new enumerator needs a name here.
  static constexpr const char* Types[] = {"None", "IOException", "SocketException", "WebException",
                                          "InvalidDataException"};
  _place.Log.Info(std::string("Error type: ") + Types[static_cast<int>(error)]);
  _place.Log.Error(std::string(settings ? "Error downloading settings data: " : "Error downloading bundle data: ") +
                   cause);
  switch (error) {
    case EDownloadError::Storage: _signalBus.Fire(FreeSpaceManager::Signals::SpaceErrorSignal{}); break;
    case EDownloadError::Socket:
    case EDownloadError::WebRequest: _signalBus.Fire(NetworkManager::Signals::NetworkErrorSignal{}); break;
    case EDownloadError::None:
    // Damaged content is only logged and marked on the pack, as neither the space nor the network
    // signal fits it.
    case EDownloadError::Damaged: break;
  }
  if (settings) pack.FailedSettings();
  else pack.FailedBundle();
}

Engine::Routine PackLoaderOnlineService::Run() {
  _isLoading = true;
  while (!_currentLoadingLevelPacks.empty()) {
    // The reference is used across every wait below, so the queued pack must stay alive until it
    // is popped.
    LevelPack& pack = *_currentLoadingLevelPacks.front();
    const int number = pack.Setting.Number;
    _place.Log.Info("Start load " + pack.ToString() + " " + std::to_string(number));
    // Fired once per pack, before the wait for network and space, and not again for retries.
    _signalBus.Fire(Signals::StartedLoadingLevelPackSignal{number});

    // The address and the file names come from the number, the version and the platform only.
    const bool safe = LevelPackNames::IsSafeVersion(_version);
    if (!safe) _place.Log.Error("Game version \"" + _version + "\" cannot name a server folder; no download");
    const std::string address = LevelPackNames::PackUrl(_url, _version, _place.Platform, number);
    _place.PersistentFiles.CreateFolder(_place.Platform);

    // Pass 0 fetches the scene bundle and pass 1 the settings. With an unsafe version neither pass
    // runs, and the pack leaves the queue without a loaded signal.
    for (int file = 0; file < 2 && safe; ++file) {
      const bool settings = file == 1;
      const std::string fileUrl = settings ? address + "_settings" : address;
      const std::string target = settings ? pack.SettingsBundlePath() : pack.SceneBundlePath();
      std::shared_ptr<Bundle::AssetBundle> bundle;
      // Only a bundle opened from the written file ends this loop; each `continue` below starts a
      // new request from the beginning.
      while (!bundle) {
        // Both conditions must hold at the same moment, and they are tested again before each
        // attempt, so a retry pauses while the network or the space is gone.
        co_await Engine::Until{[this] { return _isNetworkAvailable() && _isFreeSpaceAvailable(); }};
        _currentProgress = 0;
        std::shared_ptr<Net::HttpRequest> request = _http.Get(fileUrl);
        while (!request->IsDone()) {
          co_await Engine::NextFrame{};
          _currentProgress = DownloadPercent(*request);
        }
        // The pause comes before the outcome is looked at, so it also spaces out retries after
        // transport and HTTP errors, which add no delay of their own.
        co_await Engine::Seconds{SettleSeconds};
        if (request->HasTransportError()) {
          ReportError(EDownloadError::Socket, request->TransportError(), settings, pack);
          continue;
        }
        if (!request->IsSuccess()) {
          ReportError(EDownloadError::WebRequest, "HTTP " + std::to_string(request->Status()), settings, pack);
          continue;
        }
        // A damaged download never takes the place of the file on the device.
        const std::string& body = request->Body();
        std::string why;
        // Opened only as a test; the result is dropped, and the body is kept for the checksum and
        // the write.
        if (!Bundle::AssetBundle::OpenBytes(std::vector<uint8_t>(body.begin(), body.end()), &why)) {
          ReportError(EDownloadError::Damaged, "not a bundle: " + why, settings, pack);
          co_await Engine::Seconds{DamagedRetrySeconds};
          continue;
        }
        // A bundle other than the one the checksum files name (another pack, other contents) never
        // takes the place of the file on the device nor is recorded.
        const std::string entry = settings ? LevelPackNames::SettingsBundle(number) : LevelPackNames::SceneBundle(number);
        // A file with no listed checksum passes on the bundle test alone.
        if (auto expected = _verificator.FindChecksum(entry)) {
          const std::string actual =
              Codec::Md5::HexUpper(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
          // This is an exact text comparison, so the listed checksum must be in upper-case hex
          // like the computed one.
          if (actual != *expected) {
            ReportError(EDownloadError::Damaged, "MD5 " + actual + " of " + fileUrl + " is not the checksum " + *expected,
                        settings, pack);
            co_await Engine::Seconds{_mismatchDelay.Fail()};
            continue;
          }
        }
        // Reached by a body that matched or has no listed checksum; this ends the run of
        // mismatches that Fail was told of.
        _mismatchDelay.Succeed();
        if (!_place.PersistentFiles.WriteBytes(
                target, std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()))) {
          ReportError(EDownloadError::Storage, "cannot write " + target, settings, pack);
          continue;
        }
        auto full = _place.PersistentFiles.Resolve(target);
        if (!full) continue;
        auto opening = Bundle::AssetBundle::OpenFileAsync(full->string(), _place.Async);
        co_await Engine::Until{[r = opening.get()] { return r->IsDone(); }};
        // The pack gets the bundle opened from the file, not the copy tested in memory.
        bundle = opening->TakeBundle();
        if (!bundle) {
          // The file is deleted so that one that does not open is not left on the device; the
          // bundle is still null, so the loop downloads it again.
          _place.PersistentFiles.Delete(target);
          ReportError(EDownloadError::Storage, "written file does not open: " + opening->Error(), settings, pack);
        }
      }
      // Each bundle is handed over as soon as it is ready, so the pack has its scenes while the
      // settings are still being downloaded.
      if (settings) pack.LoadedSettings(std::move(bundle));
      else pack.LoadedBundle(std::move(bundle));
    }
    if (safe) _signalBus.Fire(Signals::LoadedLevelPackSignal{number});
    _currentLoadingLevelPacks.pop_front();
  }
  _isLoading = false;
  _loadingCoroutine = {};
}

}  // namespace Game::Managers::PackManager
