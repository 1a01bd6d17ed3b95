/*
 * Reduces game events to names for the social kit. The rate, the purchase and the won level all
 * end in LogEvent, the one place here that asks whether the kit is initialised, so they are
 * dropped before that point like other events.
 */
#include "services/Analytics/Systems/SocialAnalyticsSystem.h"

#include <fmt/format.h>

#include "services/Analytics/Systems/SocialKit.h"

namespace Game::Analytics {

void SocialAnalyticsSystem::Flush() { _kit.Flush(); }

void SocialAnalyticsSystem::Rate(int stars) { LogEvent(fmt::format("Rate: {0}", stars), nullptr); }

void SocialAnalyticsSystem::CurrencyPurchase(int, const std::string& productId) {
  LogEvent("purchase: " + productId, nullptr);
}

void SocialAnalyticsSystem::LevelWon(int levelNumber, int, int, int, int) {
  if (levelNumber == 15 || levelNumber == 30) LogEvent(fmt::format("level_{0}_won", levelNumber), nullptr);
}

void SocialAnalyticsSystem::LogEvent(const std::string& eventName, const AnalyticsParameters* parameters) {
  if (_kit.IsInitialized()) _kit.LogAppEvent(eventName, parameters);
}

}  // namespace Game::Analytics
