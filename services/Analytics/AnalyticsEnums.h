#pragma once
#include <cstdint>
#include <string>

// The enumerations of the analytics vocabulary. Their numbers are what the sinks write, so they
// never change.

namespace Game::Analytics {

enum class EAnalyticsItemType : int32_t {
  SpeedMultiplier = 0,
  ResourcesMultiplier = 1,
  Hammer = 2,
  BoostExtraTime = 3,
  LifeRestore = 4,
};

enum class EBuyItemReason : int32_t {
  Market = 0,
  ChestStar = 1,
  ChestLevel = 2,
  LevelWon = 3,
  ExtraTimePromo = 4,
};

enum class ELevelQuitReason : int32_t {
  QuitToMenu = 0,
  CloseApp = 1,
};

// The screens that report visits and time spent; only the two chest screens make events. 4 is not
// used.
enum class EScreenType : int32_t {
  Briefing = 0,
  BuyBonus = 1,
  BuyBooster = 2,
  BuyLife = 3,
  ChestStar = 5,
  ChestLevel = 6,
  MenuTutorial = 7,
  PurchaseError = 8,
  ChestLevelPopup = 9,
  ChestStarPopup = 10,
  Settings = 11,
  Update = 12,
  NoGemsPopup = 13,
};

// The engine analytics' own enumerations, for the profile and social operations nothing in the
// game calls yet.
enum class Gender : int32_t {
  Male = 0,
  Female = 1,
  Unknown = 2,
};

enum class AuthorizationNetwork : int32_t {
  None = 0,
  Internal = 1,
  Facebook = 2,
  Twitter = 3,
  Google = 4,
  GameCenter = 5,
};

enum class ShareType : int32_t {
  None = 0,
  TextOnly = 1,
  Image = 2,
  Video = 3,
  Invite = 4,
  Achievement = 5,
};

enum class SocialNetwork : int32_t {
  None = 0,
  Facebook = 1,
  Twitter = 2,
  Instagram = 3,
  GooglePlus = 4,
  WeChat = 5,
};

// Enumeration names ("Hammer"), where an event sends text; the number for a value outside the
// enumeration.
std::string ToString(EAnalyticsItemType type);
std::string ToString(Gender gender);
std::string ToString(AuthorizationNetwork network);
std::string ToString(ShareType type);
std::string ToString(SocialNetwork network);

}  // namespace Game::Analytics
