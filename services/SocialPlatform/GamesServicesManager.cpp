/*
 * Passes game signals on to a games-services client and stores saved games through it. Initialize
 * starts the sign-in and then subscribes; the handlers drop their signals until the sign-in answer
 * sets `_isAuthenticated`. The same answer supplies the saved-game client that Load, Save and
 * HasKey need. Those three first open the named save, which leaves its metadata in `_metadata`,
 * and then work from that shared field.
 */
#include "services/SocialPlatform/GamesServicesManager.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <utility>

#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "services/SocialPlatform/Signals/AchievementUnlockedSignal.h"
#include "services/SocialPlatform/Signals/ScoreReportedSignal.h"

namespace Game::Managers::SocialPlatform {

namespace {
const char* Answer(bool success) { return success ? "True" : "False"; }

// 100-nanosecond ticks since 1 January of the year 1.
Social::Ticks UtcTicks(std::chrono::system_clock::time_point now) {
  // The ticks in the 719162 days from year 1 to 1970, at 864000000000 a day. One second after the
  // Unix epoch therefore gives 621355968010000000.
  constexpr Social::Ticks TicksToUnixEpoch{621355968000000000};
  return TicksToUnixEpoch + std::chrono::duration_cast<Social::Ticks>(now.time_since_epoch());
}
}  // namespace

GamesServicesManager::GamesServicesManager(DI::SignalBus& signalBus, Social::IGamesServicesClient& client,
                                           Engine::ILog& log)
    : _signalBus(signalBus), _client(client), _log(log) {}

GamesServicesManager::~GamesServicesManager() { Dispose(); }

void GamesServicesManager::Initialize() {
  SignIn();
  _progressed = _signalBus.Subscribe<Signals::AchievementProgressedSignal>([this](const auto& signal) {
    if (!_isAuthenticated) return;
    // Copied out of the signal, since the client's answer may come after the signal is gone.
    const std::string id = signal.Event;
    _client.ReportProgress(id, signal.Count, [this, id](bool success) {
      _log.Info(fmt::format("Reported progress {0}: {1}", id, Answer(success)));
    });
  });
  _unlocked = _signalBus.Subscribe<Signals::AchievementUnlockedSignal>([this](const auto& signal) {
    if (!_isAuthenticated) return;
    const std::string id = signal.Event;
    _client.UnlockAchievement(
        id, [this, id](bool success) { _log.Info(fmt::format("Achievement unlocked {0}: {1}", id, Answer(success))); });
  });
  _scoreReported = _signalBus.Subscribe<Signals::ScoreReportedSignal>([this](const auto& signal) {
    if (!_isAuthenticated) return;
    const std::string board = signal.String;
    _client.ReportScore(signal.Count, board, [this, board](bool success) {
      _log.Info(fmt::format("Reported score {0}: {1}", board, Answer(success)));
    });
  });
}

void GamesServicesManager::Dispose() {
  // Also runs from the destructor, so it can happen twice; the second pass only assigns empty
  // handles again.
  _progressed = {};
  _unlocked = {};
  _scoreReported = {};
}

void GamesServicesManager::SignIn() {
  _client.Initialize(Social::ClientConfiguration{.EnableSavedGames = true});
  _client.Activate();
  _log.Info("Authenticate start");
  _client.Authenticate([this](bool success) {
    _isAuthenticated = success;
    // Taken whether or not the sign-in succeeded, which is why the saved-game methods test this
    // pointer and not `_isAuthenticated`.
    _savedGameClient = _client.SavedGame();
    _log.Info(fmt::format("Authenticate finish: {0}", Answer(success)));
  });
}

void GamesServicesManager::OpenSavedGame(const std::string& name) {
  // Before the sign-in has answered there is no client, and `_metadata` stays as it was.
  if (!_savedGameClient) return;
  _savedGameClient->OpenWithAutomaticConflictResolution(
      name, Social::DataSource::ReadCacheOrNetwork, Social::ConflictResolutionStrategy::UseLongestPlaytime,
      [this](Social::SavedGameRequestStatus status, std::optional<Social::SavedGameMetadata> game) {
        // A failed open clears the metadata, so that the caller does not go on with the save
        // opened before it. The callers read the field as soon as OpenSavedGame returns.
        if (status == Social::SavedGameRequestStatus::Success) _metadata = std::move(game);
        else _metadata.reset();
      });
}

void GamesServicesManager::Load(const std::string& saveName, std::vector<uint8_t>& output) {
  OpenSavedGame(saveName);
  // Both are reset ahead of the early returns, so each way out without a successful read leaves
  // `output` empty.
  _isRead = false;
  output.clear();
  if (!_savedGameClient) return;
  if (!_metadata) {
    _log.Info("No data read Game");
    return;
  }
  _savedGameClient->ReadBinaryData(*_metadata, [this](Social::SavedGameRequestStatus status, std::vector<uint8_t> bytes) {
    if (status == Social::SavedGameRequestStatus::Success) {
      _isRead = true;
      _readBytes = std::move(bytes);
    } else {
      _log.Info("No data read Game");
    }
  });
  // `_readBytes` still holds the bytes of the last successful read; the flag tells whether they
  // belong to this call.
  if (_isRead) output = _readBytes;
}

void GamesServicesManager::Save(const std::string& saveName, const std::vector<uint8_t>& info) {
  OpenSavedGame(saveName);
  if (!_savedGameClient || !_metadata) {
    _log.Info("No save " + saveName);
    return;
  }
  const auto now = std::chrono::system_clock::now();
  // The ticks and the description come from one clock reading. Flooring to seconds keeps fractions
  // out of the text.
  Social::SavedGameMetadataUpdate update{
      UtcTicks(now), fmt::format("Saved game at {:%Y-%m-%d %H:%M:%S}", std::chrono::floor<std::chrono::seconds>(now))};
  _savedGameClient->CommitUpdate(
      *_metadata, update, info, [this](Social::SavedGameRequestStatus status, std::optional<Social::SavedGameMetadata> game) {
        // The name comes from the committed metadata, else from the opened save, else it is empty.
        const std::string file = game ? game->Filename : (_metadata ? _metadata->Filename : std::string());
        _log.Info((status == Social::SavedGameRequestStatus::Success ? "Saved " : "No save ") + file);
      });
}

bool GamesServicesManager::HasKey(const std::string& s) {
  OpenSavedGame(s);
  return _savedGameClient && _metadata && _metadata->IsOpen;
}

}  // namespace Game::Managers::SocialPlatform
