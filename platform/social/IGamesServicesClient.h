#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Social {

enum class SavedGameRequestStatus { Success = 1, TimeoutError = -1, InternalError = -2, AuthenticationError = -3, BadInputError = -4 };

// Played time in 100-nanosecond ticks, as the services count it.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

// A saved game as the services know it.
struct SavedGameMetadata {
  std::string Filename;
  bool IsOpen = false;
  std::string Description;
  Ticks TotalTimePlayed{0};
};

// What a commit changes besides the bytes.
struct SavedGameMetadataUpdate {
  Ticks PlayedTime{0};
  std::string Description;
};

enum class DataSource { ReadCacheOrNetwork = 0, ReadNetworkOnly = 1 };
enum class ConflictResolutionStrategy { UseLongestPlaytime = 0, UseOriginal = 1, UseUnmerged = 2 };

using OpenCallback = std::function<void(SavedGameRequestStatus, std::optional<SavedGameMetadata>)>;
using ReadCallback = std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)>;
using SuccessCallback = std::function<void(bool)>;

class ISavedGameClient {
 public:
  virtual ~ISavedGameClient() = default;
  virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                   ConflictResolutionStrategy strategy, OpenCallback callback) = 0;
  virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) = 0;
  virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                            std::vector<uint8_t> bytes, OpenCallback callback) = 0;
};

struct ClientConfiguration {
  bool EnableSavedGames = false;
};

// The platform's games-services client: sign-in, achievements, leaderboards and saved games. Its
// answers come through the callbacks, later or inside the call.
class IGamesServicesClient {
 public:
  virtual ~IGamesServicesClient() = default;
  virtual void Initialize(const ClientConfiguration& configuration) = 0;
  virtual void Activate() = 0;
  virtual void Authenticate(SuccessCallback callback) = 0;
  virtual void ReportProgress(const std::string& achievementId, double progress, SuccessCallback callback) = 0;
  virtual void UnlockAchievement(const std::string& achievementId, SuccessCallback callback) = 0;
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, SuccessCallback callback) = 0;
  // Null while not signed in.
  virtual ISavedGameClient* SavedGame() = 0;
};

}  // namespace Social
