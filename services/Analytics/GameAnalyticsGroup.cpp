/*
 * Passes each analytics call on to the registered services, one after another and before returning
 * to the caller. The public methods wrap their arguments in a lambda and give it to Each together
 * with their own name, which is used for the error log. Each contains the failures: a service that
 * throws neither keeps the event from the others nor disturbs the game code that reported it. The
 * group itself buffers, filters and checks nothing.
 */
#include "services/Analytics/GameAnalyticsGroup.h"

#include <exception>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/di/TypeName.h"

namespace Game::Analytics {

namespace {

// "Game::Analytics::EngineAnalyticsSystem" -> "EngineAnalyticsSystem".
std::string BackEndName(const IGameAnalytics& system) {
  // Through the reference, typeid yields the concrete service's type rather than IGameAnalytics,
  // so the log can tell which one failed.
  std::string name = DI::TypeName(typeid(system));
  auto colon = name.rfind("::");
  // In the example above the last "::" is at 15, and adding 2 steps over it, so the name starts at
  // 17. A type outside any namespace keeps its whole name.
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

// The pointers are not owned: the services must outlive the group, and no entry may be null, since
// Each dereferences them unchecked. The order of the vector is the order of the calls.
GameAnalyticsGroup::GameAnalyticsGroup(std::vector<IGameAnalytics*> analyticSystems, Engine::ILog& log)
    : _analyticSystems(std::move(analyticSystems)), _log(log) {}

// The lambdas capture their arguments by reference, which works because Each has finished with
// them before it returns. A service that keeps an argument for later has to copy it. The call is
// used once per service, so it is not forwarded as an rvalue.
template <typename Call>
void GameAnalyticsGroup::Each(std::string_view operation, Call&& call) {
  for (IGameAnalytics* system : _analyticSystems) {
    // The try stands inside the loop; around it, the first failure would skip the remaining
    // services.
    try {
      call(*system);
    } catch (const std::exception& error) {
      _log.ErrorF("Analytics {0} failed in {1}: {2}", BackEndName(*system), operation, error.what());
    } catch (...) {
      // Catches what does not derive from std::exception, which has no message to log.
      _log.ErrorF("Analytics {0} failed in {1}", BackEndName(*system), operation);
    }
  }
}

void GameAnalyticsGroup::UpdateUserProperties(const AnalyticsParameters& properties) {
  Each("UpdateUserProperties", [&](IGameAnalytics& s) { s.UpdateUserProperties(properties); });
}
// A pause during a level brings two flushes: one from ApplicationQuitHandler, and one from the
// level's quit handler after it has added its event. A service must therefore cope with a flush
// that finds nothing new.
void GameAnalyticsGroup::Flush() {
  Each("Flush", [&](IGameAnalytics& s) { s.Flush(); });
}
void GameAnalyticsGroup::SetUserBirthYear(int year) {
  Each("SetUserBirthYear", [&](IGameAnalytics& s) { s.SetUserBirthYear(year); });
}
void GameAnalyticsGroup::SetUserId(const std::string& userId) {
  Each("SetUserId", [&](IGameAnalytics& s) { s.SetUserId(userId); });
}
void GameAnalyticsGroup::SetUserGender(Gender gender) {
  Each("SetUserGender", [&](IGameAnalytics& s) { s.SetUserGender(gender); });
}
void GameAnalyticsGroup::ScreenVisit(EScreenType screenType) {
  Each("ScreenVisit", [&](IGameAnalytics& s) { s.ScreenVisit(screenType); });
}
void GameAnalyticsGroup::ScreenSpentTime(EScreenType screenType, int screenTime) {
  Each("ScreenSpentTime", [&](IGameAnalytics& s) { s.ScreenSpentTime(screenType, screenTime); });
}
// The number is passed on as given. The group does not consult AnalyticsGlobalContext, so the
// caller must supply the number already adjusted.
void GameAnalyticsGroup::LevelStart(int levelNumber) {
  Each("LevelStart", [&](IGameAnalytics& s) { s.LevelStart(levelNumber); });
}
// All five arguments are integers, so the compiler will not notice two that are swapped; keep the
// order the same here, in the lambda and in the interface.
void GameAnalyticsGroup::LevelWon(int levelNumber, int star, int timeLeft, int timeLeftWithReward,
                                  int timeToLoseStar) {
  Each("LevelWon",
       [&](IGameAnalytics& s) { s.LevelWon(levelNumber, star, timeLeft, timeLeftWithReward, timeToLoseStar); });
}
void GameAnalyticsGroup::LevelLosed(int levelNumber, int progress) {
  Each("LevelLosed", [&](IGameAnalytics& s) { s.LevelLosed(levelNumber, progress); });
}
// When the application is closed, progress is the 0 to 99 figure from AnalyticsLevelContext and
// the reason is CloseApp.
void GameAnalyticsGroup::LevelQuit(int levelNumber, int progress, ELevelQuitReason quitReason) {
  Each("LevelQuit", [&](IGameAnalytics& s) { s.LevelQuit(levelNumber, progress, quitReason); });
}
void GameAnalyticsGroup::PreviousLevelStart(int levelNumber) {
  Each("PreviousLevelStart", [&](IGameAnalytics& s) { s.PreviousLevelStart(levelNumber); });
}
// Here star is a bool, while LevelWon takes an int: a 3 passed to this method silently becomes
// true.
void GameAnalyticsGroup::PreviousLevelWon(int levelNumber, bool star, int timeLeft, int timeLeftWithReward,
                                          int timeToLoseStar) {
  Each("PreviousLevelWon", [&](IGameAnalytics& s) {
    s.PreviousLevelWon(levelNumber, star, timeLeft, timeLeftWithReward, timeToLoseStar);
  });
}
void GameAnalyticsGroup::Rate(int stars) {
  Each("Rate", [&](IGameAnalytics& s) { s.Rate(stars); });
}
void GameAnalyticsGroup::PreviousLevelLosed(int levelNumber, int progress) {
  Each("PreviousLevelLosed", [&](IGameAnalytics& s) { s.PreviousLevelLosed(levelNumber, progress); });
}
void GameAnalyticsGroup::PreviousLevelQuit(int levelNumber, int progress, ELevelQuitReason quitReason) {
  Each("PreviousLevelQuit", [&](IGameAnalytics& s) { s.PreviousLevelQuit(levelNumber, progress, quitReason); });
}
void GameAnalyticsGroup::LevelDeadlockDetected(int levelNumber, Entities::Enums::EResourceType resourceType) {
  Each("LevelDeadlockDetected", [&](IGameAnalytics& s) { s.LevelDeadlockDetected(levelNumber, resourceType); });
}
void GameAnalyticsGroup::FirstInteraction() {
  Each("FirstInteraction", [&](IGameAnalytics& s) { s.FirstInteraction(); });
}
// The group does not check that steps follow a start or come in sequence; the services see the
// tutorial calls just as they were made.
void GameAnalyticsGroup::TutorialStart(const std::string& tutorialType) {
  Each("TutorialStart", [&](IGameAnalytics& s) { s.TutorialStart(tutorialType); });
}
void GameAnalyticsGroup::TutorialStep(const std::string& tutorialType, int tutorialStep) {
  Each("TutorialStep", [&](IGameAnalytics& s) { s.TutorialStep(tutorialType, tutorialStep); });
}
void GameAnalyticsGroup::TutorialComplete(const std::string& tutorialType) {
  Each("TutorialComplete", [&](IGameAnalytics& s) { s.TutorialComplete(tutorialType); });
}
void GameAnalyticsGroup::PushNotificationEnable() {
  Each("PushNotificationEnable", [&](IGameAnalytics& s) { s.PushNotificationEnable(); });
}
void GameAnalyticsGroup::PushNotificationClick(const std::string& messageId) {
  Each("PushNotificationClick", [&](IGameAnalytics& s) { s.PushNotificationClick(messageId); });
}
void GameAnalyticsGroup::UserSignup(AuthorizationNetwork network) {
  Each("UserSignup", [&](IGameAnalytics& s) { s.UserSignup(network); });
}
// Sender and recipient are both strings, so a swapped pair compiles; the same holds for
// SocialAccept.
void GameAnalyticsGroup::SocialShare(ShareType shareType, SocialNetwork socialNetwork, const std::string& senderId,
                                     const std::string& recipientId) {
  Each("SocialShare", [&](IGameAnalytics& s) { s.SocialShare(shareType, socialNetwork, senderId, recipientId); });
}
void GameAnalyticsGroup::SocialAccept(ShareType shareType, SocialNetwork socialNetwork, const std::string& senderId,
                                      const std::string& recipientId) {
  Each("SocialAccept", [&](IGameAnalytics& s) { s.SocialAccept(shareType, socialNetwork, senderId, recipientId); });
}
void GameAnalyticsGroup::CurrencyPurchase(int currencyAdded, const std::string& productId) {
  Each("CurrencyPurchase", [&](IGameAnalytics& s) { s.CurrencyPurchase(currencyAdded, productId); });
}
void GameAnalyticsGroup::CurrencyForFree(int currencyAdded, EBuyItemReason reason) {
  Each("CurrencyForFree", [&](IGameAnalytics& s) { s.CurrencyForFree(currencyAdded, reason); });
}
void GameAnalyticsGroup::ItemPurchase(EAnalyticsItemType itemType, int count, float price) {
  Each("ItemPurchase", [&](IGameAnalytics& s) { s.ItemPurchase(itemType, count, price); });
}
void GameAnalyticsGroup::ItemForFree(EAnalyticsItemType itemType, int count, EBuyItemReason reason) {
  Each("ItemForFree", [&](IGameAnalytics& s) { s.ItemForFree(itemType, count, reason); });
}
void GameAnalyticsGroup::ItemSpent(EAnalyticsItemType itemType) {
  Each("ItemSpent", [&](IGameAnalytics& s) { s.ItemSpent(itemType); });
}
// Two floats side by side: the time comes first, then the price.
void GameAnalyticsGroup::PurchaseLife(float timeToRestore, float price) {
  Each("PurchaseLife", [&](IGameAnalytics& s) { s.PurchaseLife(timeToRestore, price); });
}
// The ad calls carry no arguments, so a service can relate an offer, a start and an end only by
// the order in which they arrive.
void GameAnalyticsGroup::AdOffer() {
  Each("AdOffer", [&](IGameAnalytics& s) { s.AdOffer(); });
}
void GameAnalyticsGroup::AdStart() {
  Each("AdStart", [&](IGameAnalytics& s) { s.AdStart(); });
}
void GameAnalyticsGroup::AdComplete() {
  Each("AdComplete", [&](IGameAnalytics& s) { s.AdComplete(); });
}
void GameAnalyticsGroup::AdSkip() {
  Each("AdSkip", [&](IGameAnalytics& s) { s.AdSkip(); });
}
void GameAnalyticsGroup::PostAdAction() {
  Each("PostAdAction", [&](IGameAnalytics& s) { s.PostAdAction(); });
}
void GameAnalyticsGroup::TaskCancelled(int level) {
  Each("TaskCancelled", [&](IGameAnalytics& s) { s.TaskCancelled(level); });
}
void GameAnalyticsGroup::SupportButtonClick(int level) {
  Each("SupportButtonClick", [&](IGameAnalytics& s) { s.SupportButtonClick(level); });
}
void GameAnalyticsGroup::PrivacyButtonClick() {
  Each("PrivacyButtonClick", [&](IGameAnalytics& s) { s.PrivacyButtonClick(); });
}
// The price is a double here, unlike the float in ItemPurchase and PurchaseLife, and reaches the
// services without narrowing.
void GameAnalyticsGroup::LogRevenue(Managers::CurrencyManager::CurrencyType currencyType,
                                    const std::string& productId, int quantity, double price,
                                    const std::string& receipt, const std::string& receiptSignature) {
  // On failure the log gets the service, the operation and the exception's text, not these
  // arguments. A service should therefore keep the receipt and its signature out of what it
  // throws.
  Each("LogRevenue", [&](IGameAnalytics& s) {
    s.LogRevenue(currencyType, productId, quantity, price, receipt, receiptSignature);
  });
}

}  // namespace Game::Analytics
