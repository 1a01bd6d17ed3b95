/*
 * Gives the analytics operations empty bodies, so a fake can stand in for a whole group while
 * overriding a few of them. No state is kept and no argument is read, so calls may come in any
 * order and number. Because the bodies are marked override, a signature that changes in the
 * interface fails to compile here instead of leaving a separate function behind.
 */
#pragma once
// An analytics group that hears everything and does nothing: test fakes derive from it and
// override the operations they record.
#include <string>

#include "services/Analytics/IGameAnalyticsGroup.h"

namespace ServicesTest {

// The aliases are inherited, so a derived fake can write the enum names in its overrides without
// their namespace.
struct SilentAnalytics : Game::Analytics::IGameAnalyticsGroup {
  using EScreenType = Game::Analytics::EScreenType;
  using ELevelQuitReason = Game::Analytics::ELevelQuitReason;
  using EBuyItemReason = Game::Analytics::EBuyItemReason;
  using EAnalyticsItemType = Game::Analytics::EAnalyticsItemType;

  // Parameters stay unnamed because the bodies ignore them; a fake names the ones it records.
  void UpdateUserProperties(const Game::Analytics::AnalyticsParameters&) override {}
  void Flush() override {}
  void SetUserBirthYear(int) override {}
  void SetUserId(const std::string&) override {}
  void SetUserGender(Game::Analytics::Gender) override {}
  void ScreenVisit(EScreenType) override {}
  void ScreenSpentTime(EScreenType, int) override {}
  void LevelStart(int) override {}
  // Five integers in a row: the compiler cannot notice a fake that records them in the wrong
  // order.
  void LevelWon(int, int, int, int, int) override {}
  void LevelLosed(int, int) override {}
  void LevelQuit(int, int, ELevelQuitReason) override {}
  void PreviousLevelStart(int) override {}
  // The second parameter is a bool here, unlike in LevelWon, so a recording body cannot be copied
  // from one to the other unchanged.
  void PreviousLevelWon(int, bool, int, int, int) override {}
  void Rate(int) override {}
  void PreviousLevelLosed(int, int) override {}
  void PreviousLevelQuit(int, int, ELevelQuitReason) override {}
  void LevelDeadlockDetected(int, Game::Entities::Enums::EResourceType) override {}
  void FirstInteraction() override {}
  // Text arrives by const reference, so a fake that wants it after the call has to keep a copy.
  void TutorialStart(const std::string&) override {}
  void TutorialStep(const std::string&, int) override {}
  void TutorialComplete(const std::string&) override {}
  void PushNotificationEnable() override {}
  void PushNotificationClick(const std::string&) override {}
  void UserSignup(Game::Analytics::AuthorizationNetwork) override {}
  void SocialShare(Game::Analytics::ShareType, Game::Analytics::SocialNetwork, const std::string&,
                   const std::string&) override {}
  void SocialAccept(Game::Analytics::ShareType, Game::Analytics::SocialNetwork, const std::string&,
                    const std::string&) override {}
  void CurrencyPurchase(int, const std::string&) override {}
  void CurrencyForFree(int, EBuyItemReason) override {}
  void ItemPurchase(EAnalyticsItemType, int, float) override {}
  void ItemForFree(EAnalyticsItemType, int, EBuyItemReason) override {}
  void ItemSpent(EAnalyticsItemType) override {}
  void PurchaseLife(float, float) override {}
  void AdOffer() override {}
  void AdStart() override {}
  void AdComplete() override {}
  void AdSkip() override {}
  void PostAdAction() override {}
  void TaskCancelled(int) override {}
  void SupportButtonClick(int) override {}
  void PrivacyButtonClick() override {}
  void LogRevenue(Game::Managers::CurrencyManager::CurrencyType, const std::string&, int, double, const std::string&,
                  const std::string&) override {}
};

}  // namespace ServicesTest
