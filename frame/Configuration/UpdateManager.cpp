/*
 * Checks the game's version against the minimum one on the content server. Initialize hands the
 * Check coroutine to the async manager; it waits for the network, downloads the text and passes it
 * to CompareVersion, whose result can set the flag that IsNeedToUpdate reports. Until then the
 * flag is false, so a check still waiting looks the same as a version that is new enough.
 */
#include "frame/Configuration/UpdateManager.h"

#include "kernel/Configuration/detail/InvariantText.h"
#include "kernel/Async/AsyncManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/IHttp.h"
#include "services/NetworkManager/NetworkManager.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Game::Configuration {

namespace {
// Keeps empty parts: "1..2" gives "1", "" and "2", and an empty text gives one empty part. The
// views point into the given text, which must outlive them.
std::vector<std::string_view> SplitAtDots(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}
}  // namespace

UpdateManager::UpdateManager(std::string url, std::string version, Net::IHttp& http,
                             Managers::AsyncManager::AsyncManager& asyncManager,
                             std::function<bool()> isNetworkAvailable, Engine::ILog& log)
    : _url(std::move(url)),
      _version(std::move(version)),
      _http(http),
      _asyncManager(&asyncManager),
      _isNetworkAvailable(std::move(isNetworkAvailable)),
      _log(log) {}

UpdateManager::UpdateManager(std::string url, std::string version, Net::IHttp& http,
                             Managers::AsyncManager::AsyncManager& asyncManager,
                             const Managers::NetworkManager::NetworkManager& networkManager, Engine::ILog& log)
    : UpdateManager(std::move(url), std::move(version), http, asyncManager,
                    [&networkManager] { return networkManager.IsNetworkAviability(); }, log) {}

UpdateManager::~UpdateManager() {
  // The routine reads this object: it must not outlive it.
  if (auto* asyncManager = _asyncManager.Get()) asyncManager->StopRoutine(_check);
}

void UpdateManager::Initialize() {
  if (_started) return;
  _started = true;
  if (auto* asyncManager = _asyncManager.Get()) _check = asyncManager->StartRoutine(Check());
}

Engine::Routine UpdateManager::Check() {
  std::unique_ptr<Net::HttpRequest> request;
  for (;;) {
    co_await Engine::While{[this] { return !_isNetworkAvailable(); }};
    request = _http.Get(_url + MinVersionPath);
    // The wait tests the request through a plain pointer; the coroutine's own `request` keeps it
    // alive meanwhile.
    Net::HttpRequest* pending = request.get();
    co_await Engine::Until{[pending] { return pending->IsDone(); }};
    // The server did answer, so an error status ends the loop with no retry.
    if (request->Status() >= 400 && request->Status() <= 599) {
      _log.Error(NotFoundMessage);
      break;
    }
    // A transport failure never finished the download: ask again once the network is back.
    if (!request->HasTransportError()) break;
  }
  // With the game at 1.4.0 and 1.5.0 fetched, the result is -1 and the flag is set. An empty body
  // compares as 0 and leaves it alone.
  if (CompareVersion(_version, request->Body()) < 0) _needUpdate = true;
  request.reset();
  co_await Engine::NextFrame{};
}

int UpdateManager::CompareVersion(std::string_view first, std::string_view second) {
  if (first == second || first.empty() || second.empty()) return 0;
  const auto firstParts = SplitAtDots(first);
  const auto secondParts = SplitAtDots(second);
  if (firstParts.size() != secondParts.size()) return 0;
  for (size_t i = 0; i < firstParts.size(); ++i) {
    int32_t a, b;
    if (!Detail::ParseInt32(firstParts[i], a) || !Detail::ParseInt32(secondParts[i], b)) continue;
    // Numbers decide, not text: for "1.9.0" and "1.10.0" the second parts give 9 < 10, so the
    // result is -1.
    if (a != b) return a > b ? 1 : -1;
  }
  return 0;
}

}  // namespace Game::Configuration
