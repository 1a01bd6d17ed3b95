// The four analytics services behind the group, each writing its own file in the data folder: the
// event table, the social kit's late start, a failing service, the secrets and an unwritable folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/Files.h"
#include "rules/BonusManager/BonusType.h"
#include "services/Analytics/AnalyticsHelper.h"
#include "services/Analytics/GameAnalyticsGroup.h"
#include "services/Analytics/SocialKitInitializer.h"
#include "services/Analytics/Systems/AttributionAnalyticsSystem.h"
#include "services/Analytics/Systems/EngineAnalyticsSystem.h"
#include "services/Analytics/Systems/ProductAnalyticsSystem.h"
#include "services/Analytics/Systems/SocialAnalyticsSystem.h"
#include "services/Analytics/Systems/SocialKit.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using namespace Game::Analytics;
using Game::Entities::Enums::EResourceType;
using Game::Managers::CurrencyManager::CurrencyType;

// Frames advance when a test says so.
struct SteppedTime final : Engine::ITime {
  // The other clocks stand at zero, so a start that ends in these tests ends because this number
  // moved and not because seconds passed.
  int64_t Frame = 1;
  float DeltaTime() const override { return 0; }
  float UnscaledDeltaTime() const override { return 0; }
  double RealtimeSinceStartup() const override { return 0; }
  int64_t FrameCount() const override { return Frame; }
  float TimeScale() const override { return 1; }
};

// Splits on newlines and drops them, so a last line without its newline looks the same as a whole
// one. Empty text gives no lines at all.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::istringstream in(TempFolder::ReadAll(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The app token and the key are handed to the attribution and product services, and one test
// searches the log and all four files for them. They are not the event tokens, such as d4m9xe,
// which do appear in the attribution file.
constexpr const char* AppToken = "attrib-app-token-7f3c";
constexpr const char* ApiKey = "product-api-key-51bd";

// The services as the analytics installer binds them, over a temp data folder, the social kit
// already started.
struct AnalyticsRig {
  // Pass false for startSocialKit to drive the kit's start by hand; otherwise the social file
  // already has its two start lines coming before the test's first call.
  explicit AnalyticsRig(bool isLogging = false, bool startSocialKit = true) {
    log.AddSink(sink);
    files = std::make_unique<Storage::Files>(folder.Path(), log);
    Build(isLogging);
    if (startSocialKit) StartSocialKit();
  }
  // Also serves as a second run of the game: called again, it replaces the kit, the services and
  // the group over the same folder and log, so the files keep what the earlier run wrote.
  void Build(bool isLogging) {
    kit = std::make_unique<SocialKit>(files.get(), time, log);
    engineSystem = std::make_unique<EngineAnalyticsSystem>(files.get(), log);
    // The social service works through the kit and has no file of its own, so the kit has to be
    // built first. The other three are given the files directly.
    social = std::make_unique<SocialAnalyticsSystem>(*kit);
    attribution = std::make_unique<AttributionAnalyticsSystem>(files.get(), AppToken, isLogging, log);
    product = std::make_unique<ProductAnalyticsSystem>(files.get(), ApiKey, isLogging, log);
    // The group gets plain pointers and the rig keeps ownership, so it is built after the four
    // services and must be gone before them.
    group = std::make_unique<GameAnalyticsGroup>(
        std::vector<IGameAnalytics*>{engineSystem.get(), social.get(), attribution.get(), product.get()}, log);
  }
  // The start takes two steps: Initialize begins it, and a Tick in a later frame ends it. Without
  // the step of the frame in between, the kit would still be starting and would drop the test's
  // events.
  void StartSocialKit() {
    SocialKitInitializer initializer(*kit, log);
    initializer.Initialize();
    ++time.Frame;
    kit->Tick();
  }
  // Reads what is on the disk now, so lines a service still holds back do not show until a Flush
  // or the service's end.
  std::vector<std::string> File(const std::string& name) { return Lines(folder / ("analytics/" + name)); }

  // Members are destroyed in reverse order, so the group goes first, then the services, which
  // write their waiting lines as they go, and the folder, log and clock outlive them all.
  TempFolder folder;
  // A second folder outside the data folder, used as the target of a link that leads out of it.
  TempFolder elsewhere;
  Engine::Log log;
  std::shared_ptr<Engine::CapturingLogSink> sink = std::make_shared<Engine::CapturingLogSink>();
  std::unique_ptr<Storage::Files> files;
  SteppedTime time;
  std::unique_ptr<SocialKit> kit;
  std::unique_ptr<EngineAnalyticsSystem> engineSystem;
  std::unique_ptr<SocialAnalyticsSystem> social;
  std::unique_ptr<AttributionAnalyticsSystem> attribution;
  std::unique_ptr<ProductAnalyticsSystem> product;
  std::unique_ptr<GameAnalyticsGroup> group;
};

// What the rig's own start leaves at the top of the social file. The kit adds activate_app again
// on a later initialise, but not init.
const std::vector<std::string> SocialStart = {R"({"call":"init"})", R"({"call":"activate_app"})"};

// Puts the start lines in front, as the file is compared in order. The argument is a copy, so the
// case's own list stays as it was.
std::vector<std::string> WithStart(std::vector<std::string> lines) {
  lines.insert(lines.begin(), SocialStart.begin(), SocialStart.end());
  return lines;
}

// Runs each call on a fresh rig and compares all four files whole, so a line too many in a service
// that should stay silent fails as surely as a missing one.
TEST(AnalyticsServices, EachOperationReachesEachServiceAsItsEventTableSays) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* Name;
    std::function<void(IGameAnalyticsGroup&)> Call;
    // Expected lines for each file, in order and compared as text, so key order and number format
    // count. An empty list means the service sends nothing; Social leaves out the start lines,
    // which WithStart adds.
    Lines Engine, Social, Attribution, Product;
  };
  // Shared by the engine and product files, which get the same text. The social kit gets
  // level_15_won without parameters instead, and for level 16 nothing.
  const std::string won15 =
      R"({"event":"level_won","parameters":{"level_number":15,"star":3,"time_left":40,"time_left_with_reward":55,"time_to_lose_star":10}})";
  const std::string chestQuit = R"({"event":"window_chest_star_quit","parameters":{"spent_time":12}})";
  // Enums go out in two ways: ItemSpent(Hammer) writes the name "Hammer", while
  // ItemPurchase(Hammer, 1, 20) writes item_type 2 and the price as 20.0. In the revenue case
  // coins_discounted goes under the token d4m9xe and coins_100 under p7k2qa, and revenue is the
  // price as passed, 1.99 even with a quantity of 2.
  const std::vector<Case> cases = {
      {"other screens send nothing", [](auto& a) { a.ScreenSpentTime(EScreenType::Briefing, 12); a.ScreenVisit(EScreenType::BuyLife); }, {}, {}, {}, {}},
      {"a chest screen's time", [](auto& a) { a.ScreenSpentTime(EScreenType::ChestStar, 12); }, {chestQuit}, {chestQuit}, {}, {chestQuit}},
      {"a chest screen's visit", [](auto& a) { a.ScreenVisit(EScreenType::ChestLevel); },
       {R"({"event":"window_chest_level_visit","parameters":null})"},
       {R"({"event":"window_chest_level_visit","parameters":null})"}, {},
       {R"({"event":"window_chest_level_visit","parameters":null})"}},
      {"level 15 won", [](auto& a) { a.LevelWon(15, 3, 40, 55, 10); }, {won15},
       {R"({"event":"level_15_won","parameters":null})"}, {}, {won15}},
      {"level 16 won tells the social kit nothing", [](auto& a) { a.LevelWon(16, 1, 0, 0, 0); },
       {R"({"event":"level_won","parameters":{"level_number":16,"star":1,"time_left":0,"time_left_with_reward":0,"time_to_lose_star":0}})"},
       {}, {},
       {R"({"event":"level_won","parameters":{"level_number":16,"star":1,"time_left":0,"time_left_with_reward":0,"time_to_lose_star":0}})"}},
      {"a lost level: the product kit gets no closeness", [](auto& a) { a.LevelLosed(7, 42); },
       {R"({"event":"level_losed","parameters":{"level_number":7,"closeness":42}})"},
       {R"({"event":"level_losed","parameters":{"level_number":7,"closeness":42}})"}, {},
       {R"({"event":"level_losed","parameters":{"level_number":7}})"}},
      {"a previous level's star is a boolean", [](auto& a) { a.PreviousLevelWon(3, true, 5, 6, 7); },
       {R"({"event":"previous_level_won","parameters":{"level_number":3,"star":true,"time_left":5,"time_left_with_reward":6,"time_to_lose_star":7}})"},
       {R"({"event":"previous_level_won","parameters":{"level_number":3,"star":true,"time_left":5,"time_left_with_reward":6,"time_to_lose_star":7}})"},
       {},
       {R"({"event":"previous_level_won","parameters":{"level_number":3,"star":true,"time_left":5,"time_left_with_reward":6,"time_to_lose_star":7}})"}},
      {"a quit carries its reason's number", [](auto& a) { a.PreviousLevelQuit(4, 35, ELevelQuitReason::CloseApp); },
       {R"({"event":"previous_level_quit","parameters":{"level_number":4,"closeness":35,"reason":1}})"},
       {R"({"event":"previous_level_quit","parameters":{"level_number":4,"closeness":35,"reason":1}})"}, {},
       {R"({"event":"previous_level_quit","parameters":{"level_number":4,"closeness":35,"reason":1}})"}},
      {"items: spent by name, bought by number", [](auto& a) { a.ItemSpent(EAnalyticsItemType::Hammer); a.ItemPurchase(EAnalyticsItemType::Hammer, 1, 20); },
       {R"({"event":"spent_item","parameters":{"item_type":"Hammer"}})", R"({"event":"item_purchase","parameters":{"item_type":2,"count":1,"price":20.0}})"},
       {R"({"event":"spent_item","parameters":{"item_type":"Hammer"}})", R"({"event":"item_purchase","parameters":{"item_type":2,"count":1,"price":20.0}})"},
       {},
       {R"({"event":"spent_item","parameters":{"item_type":"Hammer"}})", R"({"event":"item_purchase","parameters":{"item_type":2,"count":1,"price":20.0}})"}},
      {"gifts", [](auto& a) { a.ItemForFree(EAnalyticsItemType::LifeRestore, 0, EBuyItemReason::ChestStar); a.CurrencyForFree(30, EBuyItemReason::ChestLevel); },
       {R"({"event":"item_for_free","parameters":{"item_type":4,"count":0,"reason":1}})", R"({"event":"currency_for_free","parameters":{"currency_added":30,"state":2}})"},
       {R"({"event":"item_for_free","parameters":{"item_type":4,"count":0,"reason":1}})", R"({"event":"currency_for_free","parameters":{"currency_added":30,"state":2}})"},
       {},
       {R"({"event":"item_for_free","parameters":{"item_type":4,"count":0,"reason":1}})", R"({"event":"currency_for_free","parameters":{"currency_added":30,"state":2}})"}},
      {"a rate", [](auto& a) { a.Rate(5); }, {}, {R"({"event":"Rate: 5","parameters":null})"},
       {R"({"call":"track_event","token":"d4m9xe","callback_parameters":{"stars":"5"},"revenue":null,"currency":null})"}, {}},
      {"no parameters is no table", [](auto& a) { a.FirstInteraction(); a.PrivacyButtonClick(); a.PushNotificationClick("m-17"); },
       {R"({"event":"first_interaction","parameters":null})", R"({"event":"privacy_button","parameters":null})", R"({"event":"push_notification_click","parameters":null})"},
       {R"({"event":"first_interaction","parameters":null})", R"({"event":"privacy_button","parameters":null})", R"({"event":"push_notification_click","parameters":null})"},
       {},
       {R"({"event":"first_interaction","parameters":null})", R"({"event":"privacy_button","parameters":null})", R"({"event":"push_notification_click","parameters":null})"}},
      {"a deadlock names its resource", [](auto& a) { a.LevelDeadlockDetected(9, EResourceType::Wood); },
       {R"({"event":"deadlock_detected","parameters":{"level_number":9,"resource_type":"Wood"}})"},
       {R"({"event":"deadlock_detected","parameters":{"level_number":9,"resource_type":"Wood"}})"}, {},
       {R"({"event":"deadlock_detected","parameters":{"level_number":9,"resource_type":"Wood"}})"}},
      {"a life bought", [](auto& a) { a.PurchaseLife(90.5f, 50); },
       {R"({"event":"purchase_lifes","parameters":{"time_to_restore":90.5,"price":50.0}})"},
       {R"({"event":"purchase_lifes","parameters":{"time_to_restore":90.5,"price":50.0}})"}, {},
       {R"({"event":"purchase_lifes","parameters":{"time_to_restore":90.5,"price":50.0}})"}},
      {"coins bought", [](auto& a) { a.CurrencyPurchase(100, "coins_100"); },
       {R"({"event":"currency_purchase","parameters":{"currency_added":100,"product_id":"coins_100"}})"},
       {R"({"event":"purchase: coins_100","parameters":null})"}, {},
       {R"({"event":"currency_purchase","parameters":{"currency_added":100,"product_id":"coins_100"}})"}},
      {"revenue", [](auto& a) { a.LogRevenue(CurrencyType::EUR, "coins_discounted", 2, 1.99, "r-1", "s-1"); a.LogRevenue(CurrencyType::USD, "coins_100", 1, 4.5, "r-2", "s-2"); },
       {}, {},
       {R"({"call":"track_event","token":"d4m9xe","callback_parameters":{},"revenue":1.99,"currency":"EUR"})",
        R"({"call":"track_event","token":"p7k2qa","callback_parameters":{},"revenue":4.5,"currency":"USD"})"},
       {R"({"call":"log_revenue","product_id":"coins_discounted","quantity":2,"price":1.99,"receipt":"r-1","receipt_signature":"s-1"})",
        R"({"call":"log_revenue","product_id":"coins_100","quantity":1,"price":4.5,"receipt":"r-2","receipt_signature":"s-2"})"}},
      {"user properties reach the product kit only", [](auto& a) { a.UpdateUserProperties({{"life_count", 4}, {"level_progress", 12}}); },
       {}, {}, {}, {R"({"call":"set_user_properties","properties":{"life_count":4,"level_progress":12}})"}},
      {"what no service sends", [](auto& a) {
         // These calls must be accepted in silence: the check for an empty log below would catch a
         // service that reports one of them as not implemented, as happens with SetUserId.
         a.Flush(); a.TutorialStart("t"); a.TutorialStep("t", 1); a.TutorialComplete("t");
         a.AdOffer(); a.AdStart(); a.AdComplete(); a.AdSkip(); a.PostAdAction();
       }, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    AnalyticsRig rig;
    c.Call(*rig.group);
    // Lines are held back until a flush, so without this the files would be compared before the
    // call's events reach them.
    rig.group->Flush();
    EXPECT_EQ(rig.File("engine.jsonl"), c.Engine);
    EXPECT_EQ(rig.File("social.jsonl"), WithStart(c.Social));
    EXPECT_EQ(rig.File("attribution.jsonl"), c.Attribution);
    EXPECT_EQ(rig.File("product.jsonl"), c.Product);
    // The message after << is evaluated only when the check fails, that is when there is an entry,
    // so front() is never called on an empty list.
    EXPECT_TRUE(rig.sink->Entries().empty()) << rig.sink->Entries().front().Text;
  }
}

// Level 1 reaches the disk by Flush and level 2 by the service's destructor, and the rebuilt
// service appends level 3 rather than starting the file over.
TEST(AnalyticsServices, LinesWaitForAFlushOrTheServiceGoingAndAreAddedToWhatIsThere) {
  AnalyticsRig rig;
  rig.group->LevelStart(1);
  EXPECT_TRUE(rig.File("engine.jsonl").empty());
  rig.group->Flush();
  rig.group->LevelStart(2);
  // The group goes first because it was given a plain pointer to the service destroyed next.
  rig.group.reset();
  rig.engineSystem.reset();
  EXPECT_EQ(rig.File("engine.jsonl"), (std::vector<std::string>{R"({"event":"level_start","parameters":{"level_number":1}})",
                                                                 R"({"event":"level_start","parameters":{"level_number":2}})"}));
  // A second run adds to the same file.
  rig.Build(false);
  rig.group->LevelStart(3);
  rig.group->Flush();
  // Two lines from the first run and one from the second; a file opened afresh would hold 1.
  EXPECT_EQ(rig.File("engine.jsonl").size(), 3u);
}

// Events sent before the start has ended are lost, not queued: of the levels 1, 2 and 3 only 3
// appears in the social file, right after the two start lines.
TEST(AnalyticsServices, TheSocialKitDropsEventsUntilItsStartEndsInALaterFrame) {
  // The second false leaves the kit unstarted, so the test can send events between the steps of
  // its start.
  AnalyticsRig rig(false, false);
  SocialKitInitializer initializer(*rig.kit, rig.log);
  initializer.Initialize();
  rig.group->LevelStart(1);
  rig.kit->Tick();  // the same frame: still starting
  rig.group->LevelStart(2);
  // Only with a new frame number does the next Tick end the start; the Tick above ran in the frame
  // of Initialize and changed nothing.
  ++rig.time.Frame;
  rig.kit->Tick();
  rig.group->LevelStart(3);
  // Initialising again when it is up only reports the app as active.
  SocialKitInitializer(*rig.kit, rig.log).Initialize();
  rig.group->Flush();
  EXPECT_EQ(rig.File("social.jsonl"),
            (std::vector<std::string>{R"({"call":"init"})", R"({"call":"activate_app"})",
                                      R"({"event":"level_start","parameters":{"level_number":3}})",
                                      R"({"call":"activate_app"})"}));
  // The kit's start holds back the social service alone: the engine file has all three levels.
  EXPECT_EQ(rig.File("engine.jsonl").size(), 3u);
}

// A failure in one service is turned into an error that names the service and the method, and the
// call goes on. The product file having both lines shows it, as the product service comes last in
// the group's list.
TEST(AnalyticsServices, AServiceThatFailsIsLoggedByNameAndTheNextOnesStillHearTheCall) {
  AnalyticsRig rig;
  // The engine and social services have no user id; the product kit has.
  rig.group->SetUserId("player-9");
  rig.group->SetUserBirthYear(1990);
  rig.group->Flush();
  EXPECT_EQ(rig.File("product.jsonl"),
            (std::vector<std::string>{R"({"call":"set_user_id","user_id":"player-9"})",
                                      R"({"call":"set_user_properties","properties":{"birth_year":1990}})"}));
  EXPECT_TRUE(rig.sink->Contains(Engine::LogLevel::Error,
                                 "Analytics EngineAnalyticsSystem failed in SetUserId: SetUserId is not implemented"));
  EXPECT_TRUE(rig.sink->Contains(Engine::LogLevel::Error,
                                 "Analytics SocialAnalyticsSystem failed in SetUserId: SetUserId is not implemented"));
  // The attribution kit has no birth year either.
  EXPECT_TRUE(rig.sink->Contains(Engine::LogLevel::Error,
                                 "Analytics AttributionAnalyticsSystem failed in SetUserBirthYear: SetUserBirthYear is not implemented"));
  // Two errors for SetUserId, from engine and social, and three for SetUserBirthYear, where
  // attribution fails as well. A sixth would mean that another service had failed.
  EXPECT_EQ(rig.sink->Entries().size(), 5u);
}

// Sends calls that give each service something to write, once with logging off and once with it
// on, then searches everything that came out.
TEST(AnalyticsServices, IsLoggingDecidesTheLogAndNeitherTheTokenNorTheKeyIsEverWritten) {
  for (bool isLogging : {false, true}) {
    SCOPED_TRACE(isLogging);
    AnalyticsRig rig(isLogging);
    rig.group->LevelWon(15, 3, 40, 55, 10);
    rig.group->Rate(4);
    rig.group->LogRevenue(CurrencyType::USD, "coins_100", 1, 0.99, "r", "s");
    rig.group->UpdateUserProperties({{"life_count", 2}});
    rig.group->Flush();
    std::string everything;
    // The log and the files are joined into one text, so a token or key that shows up in either
    // place is found by the same two searches.
    for (const auto& entry : rig.sink->Entries()) everything += entry.Text + "\n";
    for (const char* file : {"engine.jsonl", "social.jsonl", "attribution.jsonl", "product.jsonl"})
      everything += TempFolder::ReadAll(rig.folder / ("analytics/" + std::string(file)));
    EXPECT_EQ(everything.find(AppToken), std::string::npos);
    EXPECT_EQ(everything.find(ApiKey), std::string::npos);
    // Compared with isLogging and not just expected, so the line must be there with logging on and
    // absent with it off. It names the event token of Rate, which is not the app token.
    EXPECT_EQ(rig.sink->Contains(Engine::LogLevel::Info, "Attribution event tracked: d4m9xe"), isLogging);
    EXPECT_EQ(rig.sink->Contains(Engine::LogLevel::Info,
                                 R"(Product analytics event: {"event":"level_won","parameters":{"level_number":15,"star":3,"time_left":40,"time_left_with_reward":55,"time_to_lose_star":10}})"),
              isLogging);
    // With logging off the log must be wholly empty, which also rules out errors and messages
    // other than the two looked for above.
    if (!isLogging) {
      EXPECT_TRUE(rig.sink->Entries().empty());
    }
  }
}

// Each service has its own file and gives up on it alone. A file named analytics blocks all four,
// while the link blocks only the social one.
TEST(AnalyticsServices, AnUnwritableFileCostsItsServiceOneErrorAndLeavesTheOthersAlone) {
  struct Case {
    // A file where the folder should be; a link that leads out of the data folder where the file
    // should be: neither can be written.
    const char* Blocked;
    // Short names without folder or extension; the loop at the end builds the file name from them.
    std::vector<std::string> Failing;
  };
  for (const Case& c : {Case{"analytics", {"engine", "social", "attribution", "product"}},
                        Case{"analytics/social.jsonl", {"social"}}}) {
    SCOPED_TRACE(c.Blocked);
    // The social kit is started here, before the path is blocked. That works because nothing has
    // been written to the disk yet: a folder already made by a service would be in the way of the
    // plain file put there next.
    AnalyticsRig rig;
    if (std::string(c.Blocked) == "analytics") {
      TempFolder::WriteAll(rig.folder / "analytics", "not a folder");
    } else {
      std::filesystem::create_directories(rig.folder / "analytics");
      // The target exists and is a regular file, so what stops the write is that the link leads
      // out of the data folder, not that it leads nowhere.
      TempFolder::WriteAll(rig.elsewhere / "social.jsonl", "");
      std::filesystem::create_symlink(rig.elsewhere / "social.jsonl", rig.folder / c.Blocked);
    }
    // LevelStart gives engine, social and product a line, and Rate gives social and attribution
    // one, so each file is tried. The second round shows that a service that gave up does not log
    // its error again.
    for (int round = 0; round < 2; ++round) {
      rig.group->LevelStart(1);
      rig.group->Rate(3);
      rig.group->Flush();
    }
    int errors = 0;
    // The comparison adds 1 for an error and 0 for anything else, giving 4 in the first case and 1
    // in the second.
    for (const auto& entry : rig.sink->Entries()) errors += entry.Level == Engine::LogLevel::Error;
    EXPECT_EQ(errors, int(c.Failing.size()));
    for (const std::string& name : {std::string("engine"), std::string("social"), std::string("attribution"),
                                    std::string("product")}) {
      const bool failing = std::find(c.Failing.begin(), c.Failing.end(), name) != c.Failing.end();
      const std::string file = "analytics/" + name + ".jsonl";
      // Checked both ways: a blocked file must have its error, and a file that is not blocked must
      // not.
      EXPECT_EQ(rig.sink->Contains(Engine::LogLevel::Error,
                                   "Analytics file " + file + " cannot be written; its events are dropped for this run"),
                failing)
          << name;
      if (!failing) {
        // No error is not enough, since events could vanish quietly, so the untouched files must
        // also hold lines.
        EXPECT_FALSE(rig.File(name + ".jsonl").empty()) << name;
      }
    }
  }
}

// The id is split at underscores and one part must be exactly "discounted", in lower case. So
// coins_discounted_100 matches by its middle part, while coins_discounted100 has the part
// "discounted100" and does not. An empty id or one of underscores alone has no such part.
TEST(AnalyticsServices, ADiscountedProductIsOneWhoseUnderscoredPartsSayDiscounted) {
  struct Case {
    const char* ProductId;
    bool Discounted;
  };
  for (Case c : {Case{"coins_discounted_100", true}, Case{"discounted_coins", true}, Case{"coins_discounted", true},
                 Case{"discounted", true}, Case{"coins_discounted100", false}, Case{"coinsdiscounted", false},
                 Case{"coins_Discounted", false}, Case{"", false}, Case{"__", false}}) {
    EXPECT_EQ(AttributionAnalyticsSystem::IsDiscounted(c.ProductId), c.Discounted) << c.ProductId;
  }
}

// ConvertType is overloaded on the two enums, and both have an Acceleration: as a booster it
// becomes SpeedMultiplier, as a bonus Hammer.
TEST(AnalyticsServices, BoostersAndBonusesAreReportedUnderTheirItemTypes) {
  using Game::Managers::BonusManager::BonusType;
  using Game::Managers::BoosterManager::BoosterType;
  EXPECT_EQ(AnalyticsHelper::ConvertType(BoosterType::Acceleration), EAnalyticsItemType::SpeedMultiplier);
  // Even None maps to an item type, so a caller cannot tell from the result that there was no
  // booster.
  for (BoosterType type : {BoosterType::None, BoosterType::StartPack, BoosterType::UpgradeBuildings})
    EXPECT_EQ(AnalyticsHelper::ConvertType(type), EAnalyticsItemType::ResourcesMultiplier);
  // These four bonuses share one item type, so events that carry only the item type cannot tell
  // them apart.
  for (BonusType type : {BonusType::Acceleration, BonusType::QuickResourceRecovery, BonusType::MultifunctionalHammer,
                         BonusType::CancelTask})
    EXPECT_EQ(AnalyticsHelper::ConvertType(type), EAnalyticsItemType::Hammer);
}

}  // namespace
