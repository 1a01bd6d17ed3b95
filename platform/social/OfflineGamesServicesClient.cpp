/*
 * Answers every request with false, before the call returns, so callers must be ready for their
 * callback to run inside the request.
 */
#include "platform/social/OfflineGamesServicesClient.h"

namespace Social {

namespace {
void Refuse(const SuccessCallback& callback) {
  // Calling an empty std::function throws, so a caller may pass no callback.
  if (callback) callback(false);
}
}  // namespace

void OfflineGamesServicesClient::Authenticate(SuccessCallback callback) { Refuse(callback); }
void OfflineGamesServicesClient::ReportProgress(const std::string&, double, SuccessCallback callback) { Refuse(callback); }
void OfflineGamesServicesClient::UnlockAchievement(const std::string&, SuccessCallback callback) { Refuse(callback); }
void OfflineGamesServicesClient::ReportScore(int64_t, const std::string&, SuccessCallback callback) { Refuse(callback); }

}  // namespace Social
