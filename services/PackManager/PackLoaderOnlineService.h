#pragma once
#include <deque>
#include <functional>
#include <string>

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

// Downloads packs from the content server into "<persistent>/<platform>/" and loads them. Each
// file is fetched whole, checked to open as a bundle, then written atomically into place; a failed
// attempt (no connection, an error status, a damaged bundle, a failed write) is logged, signalled
// and tried again once the network and the free space allow, without limit.
class PackLoaderOnlineService final : public PackLoaderQueue {
 public:
  // Why a download failed; picks the signal.
  enum class EDownloadError : int32_t { None = 0, Storage = 1, Socket = 2, WebRequest = 3 };

  // Seconds waited after a transfer ended before its result is read.
  static constexpr float SettleSeconds = 0.5f;

  // NetworkErrorSignal and SpaceErrorSignal and the two pack signals must be declared on `signalBus`.
  PackLoaderOnlineService(LevelPackPlace& place, Net::IHttp& http, AsyncManager::AsyncManager& asyncManager,
                          std::function<bool()> isNetworkAvailable, std::function<bool()> isFreeSpaceAvailable,
                          DI::SignalBus& signalBus, std::string url, std::string version);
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
  int _currentProgress = 0;
};

}  // namespace Game::Managers::PackManager
