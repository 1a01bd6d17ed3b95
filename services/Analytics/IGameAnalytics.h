#pragma once
#include <string>

#include "kernel/CurrencyManager/CurrencyType.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "services/Analytics/AnalyticsEnums.h"
#include "services/Analytics/AnalyticsParameters.h"

namespace Game::Analytics {

// One analytics service as the game sees it. The order of the operations is fixed: back ends and
// the group implement them slot by slot. Level numbers are counted from 1; times are whole
// seconds unless said otherwise.
class IGameAnalytics {
 public:
  virtual ~IGameAnalytics() = default;

  virtual void UpdateUserProperties(const AnalyticsParameters& properties) = 0;
  // Hands buffered events to the service (the game calls it when sent to the background or quit).
  virtual void Flush() = 0;
  virtual void SetUserBirthYear(int year) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetUserGender(Gender gender) = 0;
  virtual void ScreenVisit(EScreenType screenType) = 0;
  virtual void ScreenSpentTime(EScreenType screenType, int screenTime) = 0;
  virtual void LevelStart(int levelNumber) = 0;
  // `star`: the stars won, 1 to 3; the three times: the rest time, the rest time with the
  // remaining stock valued in time, and the rest time above the gold threshold.
  virtual void LevelWon(int levelNumber, int star, int timeLeft, int timeLeftWithReward, int timeToLoseStar) = 0;
  // `progress`: how close the player came to finishing the level, 0 to 99.
  virtual void LevelLosed(int levelNumber, int progress) = 0;
  virtual void LevelQuit(int levelNumber, int progress, ELevelQuitReason quitReason) = 0;
  virtual void PreviousLevelStart(int levelNumber) = 0;
  // As LevelWon; `star` is whether the gold time was kept.
  virtual void PreviousLevelWon(int levelNumber, bool star, int timeLeft, int timeLeftWithReward,
                                int timeToLoseStar) = 0;
  virtual void Rate(int stars) = 0;
  virtual void PreviousLevelLosed(int levelNumber, int progress) = 0;
  virtual void PreviousLevelQuit(int levelNumber, int progress, ELevelQuitReason quitReason) = 0;
  virtual void LevelDeadlockDetected(int levelNumber, Entities::Enums::EResourceType resourceType) = 0;
  virtual void FirstInteraction() = 0;
  virtual void TutorialStart(const std::string& tutorialType) = 0;
  virtual void TutorialStep(const std::string& tutorialType, int tutorialStep) = 0;
  virtual void TutorialComplete(const std::string& tutorialType) = 0;
  virtual void PushNotificationEnable() = 0;
  virtual void PushNotificationClick(const std::string& messageId) = 0;
  virtual void UserSignup(AuthorizationNetwork network) = 0;
  virtual void SocialShare(ShareType shareType, SocialNetwork socialNetwork, const std::string& senderId,
                           const std::string& recipientId) = 0;
  virtual void SocialAccept(ShareType shareType, SocialNetwork socialNetwork, const std::string& senderId,
                            const std::string& recipientId) = 0;
  virtual void CurrencyPurchase(int currencyAdded, const std::string& productId) = 0;
  virtual void CurrencyForFree(int currencyAdded, EBuyItemReason reason) = 0;
  virtual void ItemPurchase(EAnalyticsItemType itemType, int count, float price) = 0;
  virtual void ItemForFree(EAnalyticsItemType itemType, int count, EBuyItemReason reason) = 0;
  virtual void ItemSpent(EAnalyticsItemType itemType) = 0;
  // `timeToRestore`: seconds until the next life would have come back by itself.
  virtual void PurchaseLife(float timeToRestore, float price) = 0;
  virtual void AdOffer() = 0;
  virtual void AdStart() = 0;
  virtual void AdComplete() = 0;
  virtual void AdSkip() = 0;
  virtual void PostAdAction() = 0;
  virtual void TaskCancelled(int level) = 0;
  virtual void SupportButtonClick(int level) = 0;
  virtual void PrivacyButtonClick() = 0;
  virtual void LogRevenue(Managers::CurrencyManager::CurrencyType currencyType, const std::string& productId,
                          int quantity, double price, const std::string& receipt,
                          const std::string& receiptSignature) = 0;
};

}  // namespace Game::Analytics
