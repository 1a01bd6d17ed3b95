#pragma once
#include <string>

#include "services/Analytics/IGameAnalytics.h"

namespace Game::Analytics {

// The base of every analytics back end: turns each operation into a named event with its
// parameter table and hands it to LogEvent. A back end may replace single operations with its own
// reporting; the two free-gift operations are the same for all.
class GenericAnalyticsSystem : public IGameAnalytics {
 public:
  void UpdateUserProperties(const AnalyticsParameters& properties) override;
  void Flush() override;
  // No base form: these throw a not-implemented error.
  void SetUserBirthYear(int year) override;
  void SetUserId(const std::string& userId) override;
  void SetUserGender(Gender gender) override;
  // Only the two chest screens make events.
  void ScreenVisit(EScreenType screenType) override;
  void ScreenSpentTime(EScreenType screenType, int screenTime) override;
  void LevelStart(int levelNumber) override;
  void LevelWon(int levelNumber, int star, int timeLeft, int timeLeftWithReward, int timeToLoseStar) override;
  void LevelLosed(int levelNumber, int progress) override;
  void LevelQuit(int levelNumber, int progress, ELevelQuitReason quitReason) override;
  void PreviousLevelStart(int levelNumber) override;
  void PreviousLevelWon(int levelNumber, bool star, int timeLeft, int timeLeftWithReward,
                        int timeToLoseStar) override;
  void Rate(int stars) override;
  void PreviousLevelLosed(int levelNumber, int progress) override;
  void PreviousLevelQuit(int levelNumber, int progress, ELevelQuitReason quitReason) override;
  void LevelDeadlockDetected(int levelNumber, Entities::Enums::EResourceType resourceType) override;
  void FirstInteraction() override;
  void TutorialStart(const std::string& tutorialType) override;
  void TutorialStep(const std::string& tutorialType, int tutorialStep) override;
  void TutorialComplete(const std::string& tutorialType) override;
  void PushNotificationEnable() override;
  void PushNotificationClick(const std::string& messageId) override;
  void UserSignup(AuthorizationNetwork network) override;
  void SocialShare(ShareType shareType, SocialNetwork socialNetwork, const std::string& senderId,
                   const std::string& recipientId) override;
  void SocialAccept(ShareType shareType, SocialNetwork socialNetwork, const std::string& senderId,
                    const std::string& recipientId) override;
  void CurrencyPurchase(int currencyAdded, const std::string& productId) override;
  void CurrencyForFree(int currencyAdded, EBuyItemReason reason) final;
  void ItemPurchase(EAnalyticsItemType itemType, int count, float price) override;
  void ItemForFree(EAnalyticsItemType itemType, int count, EBuyItemReason reason) final;
  void ItemSpent(EAnalyticsItemType itemType) override;
  void PurchaseLife(float timeToRestore, float price) override;
  void AdOffer() override;
  void AdStart() override;
  void AdComplete() override;
  void AdSkip() override;
  void PostAdAction() override;
  void TaskCancelled(int level) override;
  void SupportButtonClick(int level) override;
  void PrivacyButtonClick() override;
  void LogRevenue(Managers::CurrencyManager::CurrencyType currencyType, const std::string& productId, int quantity,
                  double price, const std::string& receipt, const std::string& receiptSignature) override;

  // Sends one event to the service. `parameters` is null for an event without parameters.
  virtual void LogEvent(const std::string& eventName, const AnalyticsParameters* parameters) = 0;

 protected:
  [[noreturn]] static void NotImplemented(const char* operation);
};

}  // namespace Game::Analytics
