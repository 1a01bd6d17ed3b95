#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "platform/social/IGamesServicesClient.h"
#include "services/SocialPlatform/ISocialPlatform.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}

namespace Game::Managers::SocialPlatform {

// Forwards achievement progress, unlocked achievements and scores to the platform's games services
// once the player is signed in, and keeps saved games there. Without a sign-in nothing is sent.
class GamesServicesManager final : public ISocialPlatform, public DI::IInitializable, public DI::IDisposable {
 public:
  GamesServicesManager(DI::SignalBus& signalBus, Social::IGamesServicesClient& client, Engine::ILog& log);
  ~GamesServicesManager() override;

  // Signs in, then hears the three signals.
  void Initialize() override;
  void Dispose() override;

  bool IsAuthenticated() const override { return _isAuthenticated; }
  void Load(const std::string& saveName, std::vector<uint8_t>& output) override;
  void Save(const std::string& saveName, const std::vector<uint8_t>& info) override;
  bool HasKey(const std::string& s) override;

 private:
  void SignIn();
  void OpenSavedGame(const std::string& name);

  DI::SignalBus& _signalBus;
  Social::IGamesServicesClient& _client;
  Engine::ILog& _log;
  bool _isAuthenticated = false;
  Social::ISavedGameClient* _savedGameClient = nullptr;
  std::optional<Social::SavedGameMetadata> _metadata;
  std::vector<uint8_t> _readBytes;
  bool _isRead = false;
  DI::Subscription _progressed;
  DI::Subscription _unlocked;
  DI::Subscription _scoreReported;
};

}  // namespace Game::Managers::SocialPlatform
