#include "services/PackManager/LevelPackVerificator.h"

#include <memory>

#include "kernel/Async/AsyncManager.h"
#include "kernel/Helpers/BackgroundJob.h"
#include "platform/core/Log.h"
#include "platform/net/IHttp.h"
#include "services/PackManager/LevelPack.h"
#include "services/PackManager/LevelPackNames.h"

namespace Game::Managers::PackManager {

LevelPackVerificator::LevelPackVerificator(std::string version, int countPack, std::string url, std::string platform,
                                           Net::IHttp& http, AsyncManager::AsyncManager& asyncManager,
                                           std::function<bool()> isNetworkAvailable, Engine::ILog& log)
    : _version(std::move(version)),
      _countPack(countPack),
      _url(std::move(url)),
      _platform(std::move(platform)),
      _http(http),
      _asyncManager(asyncManager),
      _isNetworkAvailable(std::move(isNetworkAvailable)),
      _log(log) {}

void LevelPackVerificator::Initialize() { _routine = _asyncManager.StartRoutine(Download()); }

void LevelPackVerificator::Dispose() {
  _asyncManager.StopRoutine(_routine);
  _routine = {};
}

void LevelPackVerificator::ParseChecksumText(std::string_view text, Dictionary& into) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(";\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view entry = text.substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    size_t colon = entry.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view name = entry.substr(0, colon);
    std::string_view sum = entry.substr(colon + 1);
    sum = sum.substr(0, sum.find(':'));
    into.emplace(std::string(name), std::string(sum));
  }
}

Engine::Routine LevelPackVerificator::Download() {
  for (int i = 1; i <= _countPack; ++i) {
    const std::string address = LevelPackNames::ChecksumUrl(_url, _version, _platform, i);
    while (true) {
      co_await Engine::Until{[this] { return _isNetworkAvailable(); }};
      std::shared_ptr<Net::HttpRequest> request = _http.Get(address);
      co_await Engine::Until{[r = request.get()] { return r->IsDone(); }};
      // A connection that drops without an answer leaves the network "reachable": wait before the
      // next try, or the server is asked again every frame.
      if (request->HasTransportError()) {
        const float delay = _retryDelay.Fail();
        if (_retryDelay.IsFirstFailure())
          _log.Warning("Checksum file " + address + " failed: " + request->TransportError() + "; retrying");
        co_await Engine::Seconds{delay};
        continue;
      }
      _retryDelay.Succeed();
      // An error page is no checksum data: parsing it would fail every pack it should have passed.
      if (!request->IsSuccess()) {
        _log.Warning("Checksum file " + address + " answered HTTP " + std::to_string(request->Status()));
        co_await Engine::Seconds{RetryAfterErrorSeconds};
        continue;
      }
      if (request->Body().size() >= Helpers::LargeTextBytes) {
        // Read on a thread of its own while the frames go on. The table is handed over and back:
        // nothing reads it before every file is in. The answer's body stays as it is once done,
        // and the request outlives the job.
        Helpers::BackgroundJob<Dictionary> job(
            [text = std::string_view(request->Body()), into = std::move(_dictionary)]() mutable {
              ParseChecksumText(text, into);
              return std::move(into);
            });
        co_await Engine::Until{[&job] { return job.IsDone(); }};
        _dictionary = std::move(*job.TryTake());
      } else {
        ParseChecksumText(request->Body(), _dictionary);
        co_await Engine::NextFrame{};
      }
      break;
    }
  }
  _log.Info("Loaded verification data");
  _isVerification = true;
}

bool LevelPackVerificator::CheckLevelPackVersion(const LevelPack& pack) const { return pack.Setting.Version == _version; }

std::optional<std::string> LevelPackVerificator::FindChecksum(std::string_view entryName) const {
  if (!_isVerification) return std::nullopt;
  auto found = _dictionary.find(entryName);
  if (found == _dictionary.end()) return std::nullopt;
  return found->second;
}

bool LevelPackVerificator::CheckLevelPackChecksum(const LevelPack& pack) const {
  if (!_isVerification) return true;
  auto main = _dictionary.find(LevelPackNames::SceneBundle(pack.Setting.Number));
  auto settings = _dictionary.find(LevelPackNames::SettingsBundle(pack.Setting.Number));
  // A pack without an entry, or without a checksum of its own, does not pass.
  if (main == _dictionary.end() || settings == _dictionary.end()) return false;
  return pack.Setting.MainCheckSum == main->second && pack.Setting.SettingsCheckSum == settings->second;
}

}  // namespace Game::Managers::PackManager
