/*
 * Turns analytics enumeration values into text. Each ToString returns from the case that matches;
 * a value without a case runs past the switch to Number, which writes it in decimal instead of
 * throwing.
 */
#include "services/Analytics/AnalyticsEnums.h"

namespace Game::Analytics {

namespace {
// An enum class does not convert to an integer by itself, hence the cast. int32_t is the
// underlying type of the enumerations used here, so no value is altered.
template <typename E>
std::string Number(E value) {
  return std::to_string(static_cast<int32_t>(value));
}
}  // namespace

std::string ToString(EAnalyticsItemType type) {
  switch (type) {
    case EAnalyticsItemType::SpeedMultiplier: return "SpeedMultiplier";
    case EAnalyticsItemType::ResourcesMultiplier: return "ResourcesMultiplier";
    case EAnalyticsItemType::Hammer: return "Hammer";
    case EAnalyticsItemType::BoostExtraTime: return "BoostExtraTime";
    case EAnalyticsItemType::LifeRestore: return "LifeRestore";
  }
  // A value of 7, for example, ends up here and gives "7".
  return Number(type);
}

std::string ToString(Gender gender) {
  switch (gender) {
    case Gender::Male: return "Male";
    case Gender::Female: return "Female";
    case Gender::Unknown: return "Unknown";
  }
  // Unknown is a named value (2) and has returned above.
  return Number(gender);
}

std::string ToString(AuthorizationNetwork network) {
  switch (network) {
    case AuthorizationNetwork::None: return "None";
    case AuthorizationNetwork::Internal: return "Internal";
    case AuthorizationNetwork::Facebook: return "Facebook";
    case AuthorizationNetwork::Twitter: return "Twitter";
    case AuthorizationNetwork::Google: return "Google";
    case AuthorizationNetwork::GameCenter: return "GameCenter";
  }
  return Number(network);
}

std::string ToString(ShareType type) {
  switch (type) {
    case ShareType::None: return "None";
    case ShareType::TextOnly: return "TextOnly";
    case ShareType::Image: return "Image";
    case ShareType::Video: return "Video";
    case ShareType::Invite: return "Invite";
    case ShareType::Achievement: return "Achievement";
  }
  return Number(type);
}

// Numbers differ between the network enumerations: Facebook is 1 here but 2 in
// AuthorizationNetwork, so a cast from one to the other would give a wrong name.
std::string ToString(SocialNetwork network) {
  switch (network) {
    case SocialNetwork::None: return "None";
    case SocialNetwork::Facebook: return "Facebook";
    case SocialNetwork::Twitter: return "Twitter";
    case SocialNetwork::Instagram: return "Instagram";
    case SocialNetwork::GooglePlus: return "GooglePlus";
    case SocialNetwork::WeChat: return "WeChat";
  }
  return Number(network);
}

}  // namespace Game::Analytics
