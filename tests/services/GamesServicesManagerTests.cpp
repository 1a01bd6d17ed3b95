// The games-services manager over a client that signs in or not, and in the booted game, whose
// client signs in to nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/social/IGamesServicesClient.h"
#include "services/SocialPlatform/GamesServicesManager.h"
#include "services/SocialPlatform/ISocialPlatform.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "services/SocialPlatform/Signals/AchievementUnlockedSignal.h"
#include "services/SocialPlatform/Signals/ScoreReportedSignal.h"
#include "tests/frame/FrameTestWorld.h"

namespace {

using Game::Managers::SocialPlatform::GamesServicesManager;
namespace S = Game::Managers::SocialPlatform::Signals;
using Social::SavedGameRequestStatus;

// One saved game "profile" holding three bytes, when the test lets it open.
struct FakeSavedGames final : Social::ISavedGameClient {
  // An open succeeds only while this is true and the name is "profile"; otherwise the callback
  // gets InternalError and no metadata.
  bool Opens = true;
  // Points at the owning client's list, set in the FakeClient constructor. CommitUpdate writes
  // through it without a null check, so this fake has to live inside a FakeClient.
  std::vector<std::string>* Sent = nullptr;
  void OpenWithAutomaticConflictResolution(const std::string& name, Social::DataSource source,
                                           Social::ConflictResolutionStrategy strategy,
                                           Social::OpenCallback callback) override {
    // Checked on each open, whichever manager call led to it, so a changed data source or conflict
    // strategy fails the tests that open a game.
    EXPECT_EQ(source, Social::DataSource::ReadCacheOrNetwork);
    EXPECT_EQ(strategy, Social::ConflictResolutionStrategy::UseLongestPlaytime);
    // The callback runs before this method returns. That is why the tests can look at the result
    // straight after Load, HasKey or Save, without stepping frames.
    if (Opens && name == "profile")
      callback(SavedGameRequestStatus::Success, Social::SavedGameMetadata{"profile.sav", true, "", {}});
    else
      callback(SavedGameRequestStatus::InternalError, std::nullopt);
  }
  void ReadBinaryData(const Social::SavedGameMetadata&, Social::ReadCallback callback) override {
    callback(SavedGameRequestStatus::Success, {1, 2, 3});
  }
  void CommitUpdate(const Social::SavedGameMetadata& game, const Social::SavedGameMetadataUpdate& update,
                    std::vector<uint8_t> bytes, Social::OpenCallback callback) override {
    // Keeps the byte count and the first 14 characters of the description, which is exactly the
    // length of "Saved game at ". What follows is cut off so the expected text stays fixed: two
    // bytes give "commit 2 Saved game at ".
    Sent->push_back("commit " + std::to_string(bytes.size()) + " " + update.Description.substr(0, 14));
    EXPECT_GT(update.PlayedTime.count(), 0);
    // The metadata goes back unchanged, so the file name "profile.sav" from the open is still
    // there after the commit.
    callback(SavedGameRequestStatus::Success, game);
  }
};

// Answers sign-in with `SignsIn` and writes down what reaches it.
struct FakeClient final : Social::IGamesServicesClient {
  // Decides both the answer to Authenticate and whether SavedGame returns a client, so a test sets
  // it before it initialises the manager.
  bool SignsIn = false;
  std::vector<std::string> Sent;
  FakeSavedGames Games;
  // The saved games record into this object's own list. A copied FakeClient would still point at
  // the first one's list, so it is built in place as a member of Services and handed on by
  // reference.
  FakeClient() { Games.Sent = &Sent; }
  void Initialize(const Social::ClientConfiguration& configuration) override {
    Sent.push_back(configuration.EnableSavedGames ? "initialise with saved games" : "initialise");
  }
  void Activate() override { Sent.push_back("activate"); }
  // Answers at once, so the manager knows whether it is signed in when its Initialize returns. The
  // call itself is not recorded, which is why no sign-in entry appears in the expected lists.
  void Authenticate(Social::SuccessCallback callback) override { callback(SignsIn); }
  void ReportProgress(const std::string& id, double progress, Social::SuccessCallback callback) override {
    // The cast drops the decimals that std::to_string would print for a double: progress 4 is
    // written as "4", not "4.000000".
    Sent.push_back("progress " + id + " " + std::to_string(static_cast<int>(progress)));
    callback(true);
  }
  void UnlockAchievement(const std::string& id, Social::SuccessCallback callback) override {
    Sent.push_back("unlock " + id);
    callback(true);
  }
  void ReportScore(int64_t score, const std::string& board, Social::SuccessCallback callback) override {
    Sent.push_back("score " + board + " " + std::to_string(score));
    // Unlike progress and unlock, this answers false, so the log check proves that the manager
    // reports the client's answer and not a fixed "True".
    callback(false);
  }
  // Null while signed out, so a manager that used the saved games without checking would crash the
  // signed-out test.
  Social::ISavedGameClient* SavedGame() override { return SignsIn ? &Games : nullptr; }
};

// Holds what a manager is built on: the bus, the client and the log. Each test declares it before
// the manager, so it is destroyed after it. The constructor body runs once the members are
// initialised, so Lines already holds a sink when it is added to the log, although it is declared
// after it.
struct Services {
  Services() {
    Bus.DeclareSignal<S::AchievementProgressedSignal>();
    Bus.DeclareSignal<S::AchievementUnlockedSignal>();
    Bus.DeclareSignal<S::ScoreReportedSignal>();
    Log.AddSink(Lines);
  }
  // Fires one signal of each kind, in the order in which the signed-in test expects them to reach
  // the client.
  void FireAll() {
    Bus.Fire(S::AchievementProgressedSignal{"level_10", 4});
    Bus.Fire(S::AchievementUnlockedSignal{"chapter_1"});
    Bus.Fire(S::ScoreReportedSignal{"best", 1200});
  }
  DI::SignalBus Bus;
  Engine::Log Log;
  std::shared_ptr<Engine::CapturingLogSink> Lines = std::make_shared<Engine::CapturingLogSink>();
  FakeClient Client;
};

TEST(GamesServicesManager, SignedInItForwardsTheThreeSignalsAndLogsEachAnswer) {
  Services s;
  s.Client.SignsIn = true;
  GamesServicesManager manager(s.Bus, s.Client, s.Log);
  manager.Initialize();
  EXPECT_TRUE(manager.IsAuthenticated());
  s.FireAll();
  // One list compares content and order together: configuration comes before activation, and each
  // signal then leads to exactly one call.
  EXPECT_EQ(s.Client.Sent, (std::vector<std::string>{"initialise with saved games", "activate", "progress level_10 4",
                                                      "unlock chapter_1", "score best 1200"}));
  EXPECT_TRUE(s.Lines->Contains(Engine::LogLevel::Info, "Authenticate start"));
  EXPECT_TRUE(s.Lines->Contains(Engine::LogLevel::Info, "Authenticate finish: True"));
  EXPECT_TRUE(s.Lines->Contains(Engine::LogLevel::Info, "Reported progress level_10: True"));
  EXPECT_TRUE(s.Lines->Contains(Engine::LogLevel::Info, "Achievement unlocked chapter_1: True"));
  EXPECT_TRUE(s.Lines->Contains(Engine::LogLevel::Info, "Reported score best: False"));
  manager.Dispose();
  // Cleared after Dispose and before the second round, so an entry found below could only come
  // from a signal heard too late.
  s.Client.Sent.clear();
  s.FireAll();
  EXPECT_TRUE(s.Client.Sent.empty()) << "nothing is heard once disposed";
}

TEST(GamesServicesManager, WithoutASignInNothingIsSentAndNoSavedGameOpens) {
  Services s;
  GamesServicesManager manager(s.Bus, s.Client, s.Log);
  manager.Initialize();
  EXPECT_FALSE(manager.IsAuthenticated());
  // Drops whatever start-up recorded, so the emptiness checks below cover just the signals and the
  // save.
  s.Client.Sent.clear();
  s.FireAll();
  EXPECT_TRUE(s.Client.Sent.empty());
  // Starts with a byte in it, so the check below proves that Load empties the buffer and does not
  // merely leave it alone.
  std::vector<uint8_t> bytes{9};
  manager.Load("profile", bytes);
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(manager.HasKey("profile"));
  manager.Save("profile", {1});
  EXPECT_TRUE(s.Client.Sent.empty());
}

TEST(GamesServicesManager, SavedGamesAreReadAndCommittedOnlyWhenTheyOpen) {
  Services s;
  s.Client.SignsIn = true;
  GamesServicesManager manager(s.Bus, s.Client, s.Log);
  manager.Initialize();
  s.Client.Sent.clear();
  std::vector<uint8_t> bytes;
  // Load opens the game by name and then reads its bytes through the metadata it got; the fake's
  // three bytes have to arrive unchanged.
  manager.Load("profile", bytes);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(manager.HasKey("profile"));
  manager.Save("profile", {4, 5});
  // Opening and reading leave no entry in the fake, so the commit is the sole line although Load
  // and HasKey ran before it.
  EXPECT_EQ(s.Client.Sent, (std::vector<std::string>{"commit 2 Saved game at "}));
  EXPECT_TRUE(s.Lines->Contains(Engine::LogLevel::Info, "Saved profile.sav"));

  // A name that does not open: nothing read, no key, nothing committed.
  EXPECT_FALSE(manager.HasKey("other"));
  // Filled again for the same reason: a failed open must clear what the caller passed in.
  bytes = {7};
  manager.Load("other", bytes);
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(s.Lines->Contains(Engine::LogLevel::Info, "No data read Game"));
  // Removes the commit of "profile", which would otherwise hide whether "other" was committed.
  s.Client.Sent.clear();
  manager.Save("other", {1});
  EXPECT_TRUE(s.Client.Sent.empty());
}

// The booted game binds the manager in the application scope; on this machine nobody signs in.
TEST(GamesServicesManager, TheGameBindsItAndItStaysSignedOut) {
  FrameTest::FrameTestWorld world;
  world.BootToMenu();
  // A fatal failure inside BootToMenu leaves only that function, so the test has to stop here
  // itself before it resolves anything from a world that did not boot.
  if (testing::Test::HasFatalFailure()) return;
  auto& platform = world.Resolve<Game::Managers::SocialPlatform::ISocialPlatform>();
  // The interface is resolved and then cast, which checks the concrete class behind the binding
  // and not just that something is bound.
  EXPECT_NE(dynamic_cast<GamesServicesManager*>(&platform), nullptr);
  EXPECT_FALSE(platform.IsAuthenticated());
  EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Info, "Authenticate finish: False"));
  EXPECT_FALSE(platform.HasKey("profile"));
}

}  // namespace
