#pragma once
#include <deque>
#include <functional>
#include <string>

#include "kernel/Helpers/RetryDelay.h"
#include "platform/core/Routine.h"
#include "services/PackManager/PackLoaderQueue.h"

namespace DI {
class SignalBus;
}
namespace Net {
class IHttp;
}

namespace Game::Managers::PackManager {

struct LevelPackPlace;
class LevelPackVerificator;

// Downloads packs from the content server into "<persistent>/<platform>/" and loads them. Each
// file is fetched whole, checked against the server's checksum files (once they are read, for a file
// they name) and to open as a bundle, then written atomically into place; a failed attempt (no
// connection, an error status, a checksum that differs, a damaged bundle, a failed write) is logged
// and tried again, without limit: a network or storage failure is signalled and retried once the
// network and the free space allow; a wrong or damaged file, which no reachability check would
// catch, is retried after a wait and signals nothing, so the player sees no network error for it.
class PackLoaderOnlineService final : public PackLoaderQueue {
 public:
  // Why a download failed; picks the signal (Damaged fires none).
  enum class EDownloadError : int32_t { None = 0, Storage = 1, Socket = 2, WebRequest = 3, Damaged = 4 };

  // Seconds waited after a transfer ended before its result is read.
  static constexpr float SettleSeconds = 0.5f;
  // Seconds waited before a damaged file is fetched again: as long as the network's own check
  // waits after an error, so a server that keeps handing out a broken file is not asked in a loop.
  static constexpr float DamagedRetrySeconds = 30.0f;

  // NetworkErrorSignal and SpaceErrorSignal and the two pack signals must be declared on `signalBus`.
  PackLoaderOnlineService(LevelPackPlace& place, Net::IHttp& http, AsyncManager::AsyncManager& asyncManager,
                          std::function<bool()> isNetworkAvailable, std::function<bool()> isFreeSpaceAvailable,
                          DI::SignalBus& signalBus, std::string url, std::string version,
                          const LevelPackVerificator& verificator);
  ~PackLoaderOnlineService() override;

  // The current file only: each of the two files of a pack runs from 0 to 1, and stays 0 while the
  // server announces no length.
  float GetDownloadProgress() const override { return static_cast<float>(_currentProgress) / 100.0f; }

 private:
  Engine::Routine Run() override;
  void ResetCurrent() override;
  void ReportError(EDownloadError error, const std::string& cause, bool settings, LevelPack& pack);

  LevelPackPlace& _place;
  Net::IHttp& _http;
  std::function<bool()> _isNetworkAvailable;
  std::function<bool()> _isFreeSpaceAvailable;
  DI::SignalBus& _signalBus;
  std::string _url;
  std::string _version;
  const LevelPackVerificator& _verificator;
  int _currentProgress = 0;
  // The pause before a file whose checksum differed is fetched again.
  Game::Helpers::RetryDelay _mismatchDelay;
};

}  // namespace Game::Managers::PackManager
