#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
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
namespace Game::Managers::NetworkManager {
class NetworkManager;
}

namespace Game::Configuration {

// Fetches the minimum supported version from the content server once per start, so playing can be
// refused with an update prompt when the game is older.
class UpdateManager final : public DI::IInitializable {
 public:
  static constexpr const char* MinVersionPath = "global/min_version.txt";
  static constexpr const char* NotFoundMessage = "Minimum version info not found on server.";

  // `url` is the content server's base address (ending in "/"), `version` the game's own. The check
  // waits while `isNetworkAvailable` answers false. Every collaborator must outlive the manager's
  // check, the async manager aside: its routines end with it.
  UpdateManager(std::string url, std::string version, Net::IHttp& http,
                Managers::AsyncManager::AsyncManager& asyncManager, std::function<bool()> isNetworkAvailable,
                Engine::ILog& log);
  // The same, asking the network manager whether the network is available.
  UpdateManager(std::string url, std::string version, Net::IHttp& http,
                Managers::AsyncManager::AsyncManager& asyncManager,
                const Managers::NetworkManager::NetworkManager& networkManager, Engine::ILog& log);
  ~UpdateManager() override;
  UpdateManager(const UpdateManager&) = delete;
  UpdateManager& operator=(const UpdateManager&) = delete;

  // Starts the check; later calls do nothing.
  void Initialize() override;
  bool IsNeedToUpdate() const { return _needUpdate; }

  // -1 when `first` is older than `second`, 1 when newer, 0 when equal or not comparable: equal
  // texts, an empty text, or different counts of dot-separated parts all give 0. Parts are
  // compared as integers (white space around and a sign allowed) in order, the first difference
  // deciding; parts that are not integers are passed over.
  static int CompareVersion(std::string_view first, std::string_view second);

 private:
  Engine::Routine Check();

  std::string _url;
  std::string _version;
  bool _needUpdate = false;
  Net::IHttp& _http;
  Engine::Handle<Managers::AsyncManager::AsyncManager> _asyncManager;
  std::function<bool()> _isNetworkAvailable;
  Engine::ILog& _log;
  Engine::RoutineHandle _check;
  bool _started = false;
};

}  // namespace Game::Configuration
