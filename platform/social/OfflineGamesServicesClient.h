#pragma once
#include "platform/social/IGamesServicesClient.h"

namespace Social {

// The client of a machine with no games-services account: sign-in fails at once, so nothing is
// reported and there is no saved-game client. Requests made anyway answer as failed.
class OfflineGamesServicesClient final : public IGamesServicesClient {
 public:
  void Initialize(const ClientConfiguration&) override {}
  void Activate() override {}
  void Authenticate(SuccessCallback callback) override;
  void ReportProgress(const std::string& achievementId, double progress, SuccessCallback callback) override;
  void UnlockAchievement(const std::string& achievementId, SuccessCallback callback) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, SuccessCallback callback) override;
  ISavedGameClient* SavedGame() override { return nullptr; }
};

}  // namespace Social
