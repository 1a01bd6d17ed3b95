// The managers that keep a profile's wallet and records in memory, in the booted menu (coins, stars,
// lives, bonuses, the cabinet) and in the application (boosters, achievements): they follow the
// profile the profile windows make active at once, not only at the next change of state.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "kernel/BonusManager/BonusType.h"
#include "kernel/BoosterManager/BoosterType.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/World.h"
#include "rules/AchievementManager/AchievementManager.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "rules/CabinetManager/CabinetManager.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/CoinManager/Signals/CoinsUpdatedSignal.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LifesManager/LifesManager.h"
#include "rules/StarManager/StarManager.h"
#include "tests/windows/ProfileWindowsKit.h"

namespace {

using Game::Managers::AchievementManager::AchievementManager;
using Game::Managers::BonusManager::BonusManager;
using Game::Managers::BonusManager::BonusType;
using Game::Managers::BoosterManager::BoosterManager;
using Game::Managers::BoosterManager::BoosterType;
using Game::Managers::Cabinet::CabinetManager;
using Game::Managers::CoinManager::CoinManager;
using Game::Managers::LifesManager::LifesManager;
using Game::Managers::StarManager::StarManager;
using Game::UI::Windows::CreateProfileWindow::CreateProfileWindow;
using Game::UI::Windows::CreateProfileWindow::CreateProfileWindowParams;
using Game::UI::Windows::ProfileWindow::ProfileWindow;
using WindowsTest::ProfileKit;

// What the menu's scene and the application keep of the active profile.
struct Wallet {
  int Coins, Stars, Lives, Hammers, Accelerations;
  bool Vase;
  bool operator==(const Wallet&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Wallet& w) {
  return out << "coins " << w.Coins << ", stars " << w.Stars << ", lives " << w.Lives << ", hammers " << w.Hammers
             << ", accelerations " << w.Accelerations << ", vase " << (w.Vase ? "open" : "closed");
}

struct FollowKit : ProfileKit {
  DI::Container* Menu = nullptr;
  std::vector<int> CoinsHeard;
  DI::Subscription HearingCoins;

  FollowKit() {
    auto* canvas = World.engine->GetWorld().FindByName("MenuCanvas");
    if (!canvas) return;
    Menu = World.contexts->ContainerFor(*canvas);
    HearingCoins = Menu->Resolve<DI::SignalBus>().Subscribe<Game::Managers::CoinManager::Signals::CoinsUpdatedSignal>(
        [this](const auto& s) { CoinsHeard.push_back(s.Count); });
  }
  template <typename T>
  T& InMenu() {
    return Menu->Resolve<T>();
  }
  Wallet Now() {
    return {InMenu<CoinManager>().GetCount(),
            InMenu<StarManager>().GetCount(),
            InMenu<LifesManager>().CurrentLifesCount(),
            InMenu<BonusManager>().GetBonus(BonusType::MultifunctionalHammer).Settings().CountBonus,
            World.Resolve<BoosterManager>().GetBooster(BoosterType::Acceleration).Settings().CountBooster,
            InMenu<CabinetManager>().IsUnlocked("Vase")};
  }
  // The boot profile plays a while: coins and stars won, a life lost, bonuses and a booster bought,
  // two levels won and the vase opened with their stars.
  void PlayAsPlayer() {
    InMenu<CoinManager>().Increase(150, true);
    InMenu<StarManager>().Increase(4);
    InMenu<LifesManager>().LoseLife();
    InMenu<BonusManager>().IncreaseBonusCount(BonusType::MultifunctionalHammer, 5);
    World.Resolve<BoosterManager>().IncreaseBoosterCount(BoosterType::Acceleration, 2);
    auto& records = World.Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
    records.LevelCompleted(0, 3, 100, "Player", 30);
    records.LevelCompleted(1, 2, 100, "Player", 30);
    InMenu<CabinetManager>().UnlockItem("Vase", "5");
  }
  bool HasAchievementRecord(const std::string& profile) {
    for (const auto& info : World.Resolve<AchievementManager>().GetSettings().AchievementData)
      if (info.ProfileName == profile) return !info.AchievementData.empty() && !info.SpellUsageData.empty();
    return false;
  }
};

// A fresh profile's wallet, as the menu and the application author it.
constexpr Wallet Fresh{300, 0, 5, 3, 1, false};
constexpr Wallet Played{450, 4, 4, 8, 3, true};

TEST(ProfileFollow, TheWalletAndRecordsAreTheNewlyActiveProfilesAtOnceAndTheOldKeepsItsOwn) {
  struct Case {
    const char* Name;
    bool AnnaMade;  // "Anna" was made before, as an earlier run left it
    bool OldStays;  // the profile left behind is still there
    std::function<void(ProfileKit&)> Switch;
  };
  const std::vector<Case> cases = {
      {"change to another profile", true, true,
       [](ProfileKit& kit) {
         kit.World.Windows().Show<ProfileWindow>();
         kit.World.Step(10);
         kit.Profiles().OnSelectedProfile(kit.Rows()[1]);
         kit.Profiles().ChangeProfileClick();
       }},
      {"delete the active profile", true, false,
       [](ProfileKit& kit) {
         kit.World.Windows().Show<ProfileWindow>();
         kit.World.Step(10);
         kit.Profiles().DeleteProfileClick();
       }},
      {"create a profile", false, true,
       [](ProfileKit& kit) {
         kit.World.Windows().Show<CreateProfileWindow>({std::any(CreateProfileWindowParams{false, false, {}})});
         kit.World.Step(30);
         kit.Create().Input().TakeInput("Anna", 0);
         kit.Create().CreateProfileClick();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FollowKit kit;
    ASSERT_NE(kit.Menu, nullptr);
    if (c.AnnaMade) kit.AddProfiles({"Anna"});
    kit.PlayAsPlayer();
    ASSERT_EQ(kit.Now(), Played);
    kit.CoinsHeard.clear();

    c.Switch(kit);
    ASSERT_EQ(kit.ActiveName(), "Anna");
    EXPECT_EQ(kit.Now(), Fresh) << "before any change of state";
    EXPECT_EQ(kit.CoinsHeard, std::vector<int>{Fresh.Coins}) << "the coin counters show the new wallet";
    EXPECT_TRUE(kit.HasAchievementRecord("Anna"));

    // What the new player does is theirs; the old profile keeps what it had.
    kit.InMenu<CoinManager>().Increase(7, true);
    EXPECT_EQ(kit.Storage("Anna").GetCoinCount(0), Fresh.Coins + 7);
    if (!c.OldStays) continue;
    auto& player = kit.Storage("Player");
    EXPECT_EQ(player.GetCoinCount(0), Played.Coins);
    EXPECT_EQ(player.GetStarCount(), Played.Stars);
    EXPECT_EQ(player.GetLastLifeCount(), Played.Lives);
  }
}

}  // namespace
