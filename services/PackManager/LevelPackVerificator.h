#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/Helpers/RetryDelay.h"
#include "platform/core/Routine.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"

namespace Engine {
class ILog;
}
namespace Net {
class IHttp;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}

namespace Game::Managers::PackManager {

class LevelPack;

// Downloads every pack's checksum file once at start-up and tells whether a pack obtained under
// another game version may be kept. Until every file was read, every check passes. A large file
// (from Helpers::LargeTextBytes on) is read on a thread of its own; stopping waits for it.
class LevelPackVerificator final : public DI::IInitializable, public DI::IDisposable {
 public:
  using Dictionary = std::map<std::string, std::string, std::less<>>;

  // Seconds before a checksum file that came back with an error status is asked for again.
  static constexpr float RetryAfterErrorSeconds = 30.0f;

  // `isNetworkAvailable` says whether the content server can be reached (NetworkManager).
  LevelPackVerificator(std::string version, int countPack, std::string url, std::string platform, Net::IHttp& http,
                       AsyncManager::AsyncManager& asyncManager, std::function<bool()> isNetworkAvailable,
                       Engine::ILog& log);

  void Initialize() override;
  void Dispose() override;

  bool CheckLevelPackVersion(const LevelPack& pack) const;
  bool CheckLevelPackChecksum(const LevelPack& pack) const;
  bool IsVerification() const { return _isVerification; }
  // The checksum the server's files give under `entryName` ("levelpack2", "levelpack2_settings"):
  // none until every file was read, and none for a name the files do not hold.
  std::optional<std::string> FindChecksum(std::string_view entryName) const;

  // Adds the entries of one checksum text: cut at ';', CR and LF, each "name:checksum[:ignored]".
  // An entry without ':' is dropped; a name met again keeps its first checksum.
  // Pure: safe on any thread.
  static void ParseChecksumText(std::string_view text, Dictionary& into);

 private:
  Engine::Routine Download();

  std::string _version;
  bool _isVerification = false;
  int _countPack;
  std::string _url;
  std::string _platform;
  Dictionary _dictionary;
  Net::IHttp& _http;
  AsyncManager::AsyncManager& _asyncManager;
  std::function<bool()> _isNetworkAvailable;
  Engine::ILog& _log;
  Engine::RoutineHandle _routine;
  Game::Helpers::RetryDelay _retryDelay;
};

}  // namespace Game::Managers::PackManager
