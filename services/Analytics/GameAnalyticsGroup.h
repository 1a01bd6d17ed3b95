/*
 * Relays each game analytics call to a list of back ends through one interface. The constructor
 * takes the list and a log; the public overrides mirror IGameAnalytics, and the private template
 * Each takes an operation name for the log and a callable that makes the call on a back end. The
 * list and the log are the only state, so what an operation reports is decided by the back ends.
 */
#pragma once
#include <string_view>
#include <vector>

#include "services/Analytics/IGameAnalyticsGroup.h"

namespace Engine {
// A forward declaration is enough, since the class only holds a reference to the log.
class ILog;
}

namespace Game::Analytics {

// The fan-out: every operation goes to each back end in bind order. A back end that throws is
// logged with its name and the operation, and the call goes on with the next one, so a broken
// service never reaches a game flow.
class GameAnalyticsGroup final : public IGameAnalyticsGroup {
 public:
  // The vector is taken by value, so later changes to the caller's list don't reach the group. Its
  // order decides which back end hears an operation first.
  GameAnalyticsGroup(std::vector<IGameAnalytics*> analyticSystems, Engine::ILog& log);

  // The overrides must match IGameAnalytics exactly; an operation added there as pure virtual
  // leaves this class abstract until it is added here too.
  void UpdateUserProperties(const AnalyticsParameters& properties) override;
  void Flush() override;
  // GenericAnalyticsSystem throws for this and the next two operations, so a back end that keeps
  // the base form yields a log entry while the others still get the call.
  void SetUserBirthYear(int year) override;
  void SetUserId(const std::string& userId) override;
  void SetUserGender(Gender gender) override;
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
  void CurrencyForFree(int currencyAdded, EBuyItemReason reason) override;
  void ItemPurchase(EAnalyticsItemType itemType, int count, float price) override;
  void ItemForFree(EAnalyticsItemType itemType, int count, EBuyItemReason reason) override;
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

 private:
  template <typename Call>
  void Each(std::string_view operation, Call&& call);

  // Raw pointers that the group does not delete; the back ends must outlive it.
  std::vector<IGameAnalytics*> _analyticSystems;
  // Held by reference, so the log must outlive the group as well.
  Engine::ILog& _log;
};

}  // namespace Game::Analytics
