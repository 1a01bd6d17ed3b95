/*
 * Maps game operations to event names and parameter tables, then passes them to the virtual
 * LogEvent that a derived back end supplies. An operation here ends in one of three ways: it logs
 * an event, does nothing, or throws through NotImplemented. The class keeps no fields, so no
 * operation depends on an earlier one. Each table is a local whose address goes to LogEvent, so a
 * back end that needs the values after the call must copy them. Event names and keys are what the
 * services receive, so renaming one changes the reported data.
 */
#include "services/Analytics/GenericAnalyticsSystem.h"

#include <stdexcept>

namespace Game::Analytics {

namespace {
// Wraps an enumeration so that it travels as an AnalyticsEnumValue, which AnalyticsJson writes as
// a number. Parameters passed through ToString go out as names instead.
AnalyticsEnumValue Enum(auto value) { return AnalyticsEnumValue::Of(value); }
}  // namespace

// Shared by the operations that need a real service behind them. It is declared noreturn, so it
// must keep throwing on every path.
void GenericAnalyticsSystem::NotImplemented(const char* operation) {
  // For "SetUserId" the message reads "SetUserId is not implemented".
  throw std::logic_error(std::string(operation) + " is not implemented");
}

// Does nothing rather than throw, so a back end without user properties needs no override.
void GenericAnalyticsSystem::UpdateUserProperties(const AnalyticsParameters&) {}
// Nothing is buffered at this level; a back end that holds events back has to override this.
void GenericAnalyticsSystem::Flush() {}
// The value is ignored and the call throws, so a back end that may receive it must override it.
void GenericAnalyticsSystem::SetUserBirthYear(int) { NotImplemented("SetUserBirthYear"); }
void GenericAnalyticsSystem::SetUserId(const std::string&) { NotImplemented("SetUserId"); }
void GenericAnalyticsSystem::SetUserGender(Gender) { NotImplemented("SetUserGender"); }

void GenericAnalyticsSystem::ScreenVisit(EScreenType screenType) {
  // Other screens fall through both tests and log nothing. The null table means an event without
  // parameters.
  if (screenType == EScreenType::ChestStar) LogEvent("window_chest_star_visit", nullptr);
  else if (screenType == EScreenType::ChestLevel) LogEvent("window_chest_level_visit", nullptr);
}

// Pairs with ScreenVisit: the same two screens are covered, here with a quit event that carries
// the time spent.
void GenericAnalyticsSystem::ScreenSpentTime(EScreenType screenType, int screenTime) {
  // The name doubles as the filter: it stays null for a screen that is not reported. ChestStar
  // with a screenTime of 12 gives "window_chest_star_quit" with spent_time 12.
  const char* name = screenType == EScreenType::ChestStar    ? "window_chest_star_quit"
                     : screenType == EScreenType::ChestLevel ? "window_chest_level_quit"
                                                             : nullptr;
  // Must come before LogEvent, which takes a std::string, and building one from a null pointer is
  // undefined behaviour.
  if (!name) return;
  AnalyticsParameters parameters{{"spent_time", screenTime}};
  LogEvent(name, &parameters);
}

void GenericAnalyticsSystem::LevelStart(int levelNumber) {
  AnalyticsParameters parameters{{"level_number", levelNumber}};
  LogEvent("level_start", &parameters);
}

void GenericAnalyticsSystem::LevelWon(int levelNumber, int star, int timeLeft, int timeLeftWithReward,
                                      int timeToLoseStar) {
  // Keys keep the order in which they are listed, so a JSON line for level 12 won with 3 stars
  // starts its table with level_number 12, then star 3.
  AnalyticsParameters parameters{{"level_number", levelNumber},
                                 {"star", star},
                                 {"time_left", timeLeft},
                                 {"time_left_with_reward", timeLeftWithReward},
                                 {"time_to_lose_star", timeToLoseStar}};
  LogEvent("level_won", &parameters);
}

void GenericAnalyticsSystem::LevelLosed(int levelNumber, int progress) {
  // The progress is reported under the key closeness, here and in the other lost and quit events.
  AnalyticsParameters parameters{{"level_number", levelNumber}, {"closeness", progress}};
  LogEvent("level_losed", &parameters);
}

void GenericAnalyticsSystem::LevelQuit(int levelNumber, int progress, ELevelQuitReason quitReason) {
  // The reason goes out as a number, so renumbering ELevelQuitReason would change the meaning of
  // reported data.
  AnalyticsParameters parameters{{"level_number", levelNumber}, {"closeness", progress}, {"reason", Enum(quitReason)}};
  LogEvent("level_quit", &parameters);
}

// Replays have their own event names, so they can be told apart from first plays without an extra
// parameter.
void GenericAnalyticsSystem::PreviousLevelStart(int levelNumber) {
  AnalyticsParameters parameters{{"level_number", levelNumber}};
  LogEvent("previous_level_start", &parameters);
}

void GenericAnalyticsSystem::PreviousLevelWon(int levelNumber, bool star, int timeLeft, int timeLeftWithReward,
                                              int timeToLoseStar) {
  // Here star is a bool, so JSON shows true or false, where level_won carries a number under the
  // same key.
  AnalyticsParameters parameters{{"level_number", levelNumber},
                                 {"star", star},
                                 {"time_left", timeLeft},
                                 {"time_left_with_reward", timeLeftWithReward},
                                 {"time_to_lose_star", timeToLoseStar}};
  LogEvent("previous_level_won", &parameters);
}

// Ratings make no event unless a back end overrides this.
void GenericAnalyticsSystem::Rate(int) {}

void GenericAnalyticsSystem::PreviousLevelLosed(int levelNumber, int progress) {
  AnalyticsParameters parameters{{"level_number", levelNumber}, {"closeness", progress}};
  LogEvent("previous_level_losed", &parameters);
}

void GenericAnalyticsSystem::PreviousLevelQuit(int levelNumber, int progress, ELevelQuitReason quitReason) {
  AnalyticsParameters parameters{{"level_number", levelNumber}, {"closeness", progress}, {"reason", Enum(quitReason)}};
  LogEvent("previous_level_quit", &parameters);
}

void GenericAnalyticsSystem::LevelDeadlockDetected(int levelNumber, Entities::Enums::EResourceType resourceType) {
  // The resource is sent by name, not by number.
  AnalyticsParameters parameters{{"level_number", levelNumber},
                                 {"resource_type", Entities::Enums::ToString(resourceType)}};
  LogEvent("deadlock_detected", &parameters);
}

void GenericAnalyticsSystem::FirstInteraction() { LogEvent("first_interaction", nullptr); }
// The three tutorial operations are silent here; a back end that reports tutorials overrides them.
void GenericAnalyticsSystem::TutorialStart(const std::string&) {}
void GenericAnalyticsSystem::TutorialStep(const std::string&, int) {}
void GenericAnalyticsSystem::TutorialComplete(const std::string&) {}
void GenericAnalyticsSystem::PushNotificationEnable() { LogEvent("push_notification_enable", nullptr); }
// The message id stays on the device.
void GenericAnalyticsSystem::PushNotificationClick(const std::string&) { LogEvent("push_notification_click", nullptr); }

void GenericAnalyticsSystem::UserSignup(AuthorizationNetwork network) {
  AnalyticsParameters parameters{{"authentication_network", ToString(network)}};
  LogEvent("user_signup", &parameters);
}

void GenericAnalyticsSystem::SocialShare(ShareType shareType, SocialNetwork socialNetwork,
                                         const std::string& senderId, const std::string& recipientId) {
  // Both enumerations go out as text, and the two ids are passed on unchanged. SocialAccept builds
  // the same table under another event name.
  AnalyticsParameters parameters{{"share_type", ToString(shareType)},
                                 {"social_network", ToString(socialNetwork)},
                                 {"sender_id", senderId},
                                 {"recipientId", recipientId}};
  LogEvent("social_share", &parameters);
}

void GenericAnalyticsSystem::SocialAccept(ShareType shareType, SocialNetwork socialNetwork,
                                          const std::string& senderId, const std::string& recipientId) {
  AnalyticsParameters parameters{{"share_type", ToString(shareType)},
                                 {"social_network", ToString(socialNetwork)},
                                 {"sender_id", senderId},
                                 {"recipientId", recipientId}};
  LogEvent("social_accept", &parameters);
}

void GenericAnalyticsSystem::CurrencyPurchase(int currencyAdded, const std::string& productId) {
  AnalyticsParameters parameters{{"currency_added", currencyAdded}, {"product_id", productId}};
  LogEvent("currency_purchase", &parameters);
}

// Final in the class, so a back end can change how the event is sent in LogEvent, but not its name
// or keys.
void GenericAnalyticsSystem::CurrencyForFree(int currencyAdded, EBuyItemReason reason) {
  AnalyticsParameters parameters{{"currency_added", currencyAdded}, {"state", Enum(reason)}};
  LogEvent("currency_for_free", &parameters);
}

void GenericAnalyticsSystem::ItemPurchase(EAnalyticsItemType itemType, int count, float price) {
  // The price stays a float, so a price of 2 is written 2.0 in JSON, while a count of 2 is written
  // 2.
  AnalyticsParameters parameters{{"item_type", Enum(itemType)}, {"count", count}, {"price", price}};
  LogEvent("item_purchase", &parameters);
}

// Final like CurrencyForFree; it has no price, and the reason tells why the item was given.
void GenericAnalyticsSystem::ItemForFree(EAnalyticsItemType itemType, int count, EBuyItemReason reason) {
  AnalyticsParameters parameters{{"item_type", Enum(itemType)}, {"count", count}, {"reason", Enum(reason)}};
  LogEvent("item_for_free", &parameters);
}

void GenericAnalyticsSystem::ItemSpent(EAnalyticsItemType itemType) {
  AnalyticsParameters parameters{{"item_type", ToString(itemType)}};
  LogEvent("spent_item", &parameters);
}

void GenericAnalyticsSystem::PurchaseLife(float timeToRestore, float price) {
  // Both values are floats and keep their fraction, so 90 seconds is written 90.0.
  AnalyticsParameters parameters{{"time_to_restore", timeToRestore}, {"price", price}};
  LogEvent("purchase_lifes", &parameters);
}

// The five ad operations make no event by default; a back end that tracks ads overrides those it
// needs.
void GenericAnalyticsSystem::AdOffer() {}
void GenericAnalyticsSystem::AdStart() {}
void GenericAnalyticsSystem::AdComplete() {}
void GenericAnalyticsSystem::AdSkip() {}
void GenericAnalyticsSystem::PostAdAction() {}

void GenericAnalyticsSystem::TaskCancelled(int level) {
  // The level goes out under level_number, the same key as in the level events, so the two can be
  // matched.
  AnalyticsParameters parameters{{"level_number", level}};
  LogEvent("task_canceled", &parameters);
}

void GenericAnalyticsSystem::SupportButtonClick(int level) {
  AnalyticsParameters parameters{{"level_number", level}};
  LogEvent("support_button", &parameters);
}

void GenericAnalyticsSystem::PrivacyButtonClick() { LogEvent("privacy_button", nullptr); }

// Revenue is dropped here, receipt and signature included; a back end that records purchases
// overrides this.
void GenericAnalyticsSystem::LogRevenue(Managers::CurrencyManager::CurrencyType, const std::string&, int, double,
                                        const std::string&, const std::string&) {}

}  // namespace Game::Analytics
