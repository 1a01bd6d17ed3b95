/*
 * Tests how the provider opens a packaged bundle, hands out its atlases and assets, caches them
 * and lets them go, and how the icon locator on top of it turns requests into sprite names. The
 * tests write a bundle into the fixture's data first and create the provider afterwards, because
 * it opens the bundle while being constructed. World steps then advance the frames in which
 * asynchronous loads are answered. Callbacks store their result in locals, so checking those
 * before or after a step tells an answer inside the call from a later one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/BonusManager/IBonus.h"
#include "kernel/BoosterManager/IBooster.h"
#include "kernel/GoalManager/IGoal.h"
#include "platform/bundle/BundleWriter.h"
#include "platform/bundle/SpriteAtlasData.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "services/PackManager/CommonBundleProvider.h"
#include "services/PackManager/UIIconLocatorBundle.h"
#include "services/ResourceGuard/ResourceGuard.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/render/FakeImageDecoder.h"

namespace {

using Game::Managers::PackManager::CommonBundleProvider;
using Game::Managers::PackManager::UIIconLocatorBundle;
using Game::Managers::ResourceGuard::ResourceGuard;
using Game::Entities::Enums::EResourceEffectType;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Enums::EWorkerType;
using Game::Effects::EOutlineThickness;
using Game::Effects::EOutlineType;
using Game::Managers::SpellManager::ESpellType;
using Game::UI::UIHintType;
using SpriteCallback = Game::UI::IUIIconLocator::SpriteCallback;

// A 256 × 256 page as the fake decoder reads it.
std::vector<uint8_t> Page() { return FakeImage("256 256 255 255 255 255"); }

// Lays the sprites out in one row of 1 × 1 cells, so a sprite's x is its index in names: the first
// sits at 0, the eleventh at 10. The page path comes from cutting the atlas path at its last dot,
// as in "Objects.spriteatlas" to "Objects_page0.png". The recorded 256 × 256 has to agree with
// Page(), since a page of another size leaves its sprites undrawn.
Bundle::SpriteAtlasData Atlas(const std::string& tag, const std::string& path, const std::vector<std::string>& names) {
  std::vector<Bundle::SpriteRecord> sprites;
  float x = 0;
  for (const std::string& name : names) {
    Bundle::SpriteRecord sprite;
    sprite.Name = name;
    sprite.Rect = {x, 0, 1, 1};
    x += 1;
    sprites.push_back(sprite);
  }
  const std::string page = path.substr(0, path.rfind('.')) + "_page0.png";
  return Bundle::SpriteAtlasData(tag, path, {{page, 256, 256}}, std::move(sprites));
}

// A packaged "Windows/common" with the interface, gamepad and objects atlases and one clip.
struct CommonBundleWorld : EngineFixture {
  // Fills the data and creates the guard before a test can call MakeProvider, which needs both.
  CommonBundleWorld() {
    Bundle::BundleWriter writer("common", "1.0");
    writer.AddAtlas(Atlas("ResourcesUI", UIIconLocatorBundle::NameAtlas,
                          {"Food", "Food0", "Food4", "FoodTap", "FoodMini", "Wood2", "WoodGold2", "OutlineGoldThin",
                           "AccelerationSpell", "GiveDown", "Star", "MainHero", "Goal_Wood", "StartPackActive",
                           "CancelTaskOff", "AdditionalWorkerBackOn", "ErrorNoResourcesUp"}),
                    {Page()});
    // "Star" is in the interface atlas as well, at x 10 there and x 0 here, so a test can tell
    // from the rectangle which atlas answered.
    writer.AddAtlas(Atlas("GamepadAtlas", UIIconLocatorBundle::GamepadNameAtlas, {"Star", "SubmitXbox"}), {Page()});
    writer.AddAtlas(Atlas("Objects", "Assets/Atlases/Objects/Objects.spriteatlas", {"Mill"}), {Page()});
    // A complete atlas whose tag the provider does not answer for; it shows that being in the
    // bundle is not enough.
    writer.AddAtlas(Atlas("Unlisted", "Assets/Atlases/Other/Unlisted.spriteatlas", {"X"}), {Page()});
    // Four bytes are enough, because the clip is read back as raw bytes and its size is compared.
    writer.Add("Assets/Audio/Content/Click.wav", Bundle::EntryType::AudioClip, {'R', 'I', 'F', 'F'});
    Data->Add("Windows/common", writer.ToBytes());
    Guard = &World().Create("ResourceGuard").Add<ResourceGuard>();
  }
  // The provider works with this world's guard, data and decoder, so a test declares the world
  // first and the provider after it; locals are destroyed in reverse order, which ends the
  // provider before them.
  std::unique_ptr<CommonBundleProvider> MakeProvider() {
    return std::make_unique<CommonBundleProvider>(*Guard, *Data, "Windows", Decoder, engine->Async(), engine->Log());
  }
  FakeImageDecoder Decoder;
  // Set in the constructor to a component added to the entity world; nothing here deletes it.
  ResourceGuard* Guard = nullptr;
};

// The locator test uses the icon name, which is already the complete sprite name; the other
// answers are fillers that satisfy the interface.
struct Goal final : Game::Managers::GoalManager::IGoal {
  int GetTotalCount() const override { return 1; }
  int GetCurrentCount() const override { return 1; }
  bool IsComplete() const override { return false; }
  bool IsCompleteTarget(const Game::Managers::GoalManager::IGoalTarget*) const override { return false; }
  bool HasTarget(const Game::Managers::GoalManager::IGoalTarget*) const override { return false; }
  std::vector<Game::Managers::GoalManager::IGoalTarget*> GetGoalTargets() const override { return {}; }
  std::string GetGoalIcon() const override { return "Goal_Wood"; }
  std::string GetId() const override { return "Goal_Wood"; }
};
// Gives an icon name without its state: "StartPack" joined with the requested suffix "Active" has
// to find the sprite "StartPackActive".
struct Booster final : Game::Managers::BoosterManager::IBooster {
  Game::Managers::BoosterManager::BoosterPlayerSettings Record;
  Game::Managers::BoosterManager::BoosterBalanceSettings Balance;
  Game::Managers::BoosterManager::BoosterPlayerSettings& Settings() override { return Record; }
  const Game::Managers::BoosterManager::BoosterBalanceSettings& BalanceSettings() const override { return Balance; }
  void Apply() override {}
  void Select() override {}
  void Unselect() override {}
  bool IsSelected() const override { return false; }
  std::string GetBoosterIcon() const override { return "StartPack"; }
};
// Works like Booster with another stem: "CancelTask" and the suffix "Off" make "CancelTaskOff".
struct Bonus final : Game::Managers::BonusManager::IBonus {
  Game::Managers::BonusManager::BonusPlayerSettings Record;
  Game::Managers::BonusManager::BonusBalanceSettings Balance;
  Game::Managers::BonusManager::BonusPlayerSettings& Settings() override { return Record; }
  const Game::Managers::BonusManager::BonusBalanceSettings& BalanceSettings() const override { return Balance; }
  void Start(const Game::Managers::BonusManager::Signals::StartBonusSignal&) override {}
  void Stop(const Game::Managers::BonusManager::Signals::StopBonusSignal&) override {}
  void Cancel(const Game::Managers::BonusManager::Signals::CancelBonusSignal&) override {}
  void Tick() override {}
  float GetLastTime() const override { return 0; }
  float GetNormalLastTime() const override { return 0; }
  std::string GetBonusIcon() const override { return "CancelTask"; }
};

// Five guarded objects include the Unlisted atlas, so guarding does not depend on the tag table,
// while answering GetAtlas does.
TEST(CommonBundleProvider, AnswersAtlasesOfTheTagTableOnlyAndGuardsThem) {
  CommonBundleWorld world;
  auto provider = world.MakeProvider();
  ASSERT_TRUE(provider->IsOpen());
  // The bundle and its four atlases.
  EXPECT_EQ(world.Guard->ReferencedObjects.size(), 5u);

  std::shared_ptr<const Render::SpriteAtlas> objects;
  // The result is checked right below without a step, so the callback has to run inside the call.
  provider->GetAtlas("Objects", [&](auto atlas) { objects = atlas; });
  ASSERT_NE(objects, nullptr);
  auto mill = objects->GetSprite("Mill");
  ASSERT_NE(mill, nullptr);
  EXPECT_EQ(mill->GetTexture()->Width(), 256) << "drawn from its decoded page";

  // Asked for by path, the atlas is the one already made, pages and all.
  std::shared_ptr<const Render::SpriteAtlas> byPath;
  // The path differs from the packed one in letter case alone, and comparing pointers shows that
  // no second atlas was made for it.
  provider->GetAssetFromBundle<Render::SpriteAtlas>("assets/atlases/objects/objects.SPRITEATLAS",
                                                    [&](auto atlas) { byPath = atlas; });
  EXPECT_EQ(byPath, objects);

  // Counts calls instead of looking at the result, because an unanswered tag means the callback
  // does not run at all, not even with null.
  int calls = 0;
  provider->GetAtlas("Unlisted", [&](auto) { ++calls; });  // in the bundle, not in the table
  provider->GetAtlas("Comics-07", [&](auto) { ++calls; });  // in the table, not in the bundle
  EXPECT_EQ(calls, 0);
  // Pins the size of the tag table; adding or removing a tag means changing this number too.
  EXPECT_EQ(CommonBundleProvider::PreLoadAtlasNames().size(), 29u);
}

TEST(CommonBundleProvider, CachesByLowerCasePathMissesIncludedAndChecksTheType) {
  CommonBundleWorld world;
  auto provider = world.MakeProvider();

  std::shared_ptr<const std::vector<uint8_t>> first;
  // The callback writes into a local of the test, which is safe to rely on because the test steps
  // the world before that local goes out of scope.
  provider->GetAssetFromBundleAsync<std::vector<uint8_t>>("Assets/Audio/Content/Click.wav",
                                                         [&](auto clip) { first = clip; });
  EXPECT_EQ(first, nullptr) << "a first load answers in a later frame";
  world.Step(2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->size(), 4u);

  std::shared_ptr<const std::vector<uint8_t>> second;
  bool answered = false;
  provider->GetAssetFromBundleAsync<std::vector<uint8_t>>("ASSETS/audio/content/click.WAV", [&](auto clip) {
    second = clip;
    answered = true;
  });
  EXPECT_TRUE(answered) << "cached: inside the call";
  // The same bytes in a new vector would not pass: the second request has to share the first one's
  // object.
  EXPECT_EQ(second.get(), first.get());

  // Asked as another type: null, and the cached object stays.
  bool wrongTypeNull = false;
  // The clip is already cached under this path, so the null comes from the type check and not from
  // a missing asset.
  provider->GetAssetFromBundle<Render::SpriteAtlas>("assets/audio/content/click.wav",
                                                        [&](auto atlas) { wrongTypeNull = atlas == nullptr; });
  EXPECT_TRUE(wrongTypeNull);

  // A miss is cached too: the second ask of the async kind is answered inside the call.
  int missCalls = 0;
  // The path is in mixed case here and in lower case below, so the second request also has to find
  // the remembered miss under the same key.
  provider->GetAssetFromBundle<std::vector<uint8_t>>("Assets/None.wav", [&](auto clip) {
    EXPECT_EQ(clip, nullptr);
    ++missCalls;
  });
  provider->GetAssetFromBundleAsync<std::vector<uint8_t>>("assets/none.wav", [&](auto clip) {
    EXPECT_EQ(clip, nullptr);
    ++missCalls;
  });
  // No step lies between the two requests and this check, so a second answer put off to a later
  // frame would leave the count at 1.
  EXPECT_EQ(missCalls, 2);
}

TEST(CommonBundleProvider, AfterDisposeAPendingLoadCallsNothingBackAndTheGuardLetsGo) {
  CommonBundleWorld world;
  auto provider = world.MakeProvider();
  int calls = 0;
  provider->GetAssetFromBundleAsync<std::vector<uint8_t>>("Assets/Audio/Content/Click.wav", [&](auto) { ++calls; });
  // Comes before the first step, while the load is still pending; after a step or two the callback
  // could already have run.
  provider->Dispose();
  // The caching test gets its clip within two steps, so three leave a wrongly kept callback time
  // to show itself.
  world.Step(3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Info, "Cached bundle objects remove from guard"));
  // Down from five: the four atlases are released and the bundle remains.
  EXPECT_EQ(world.Guard->ReferencedObjects.size(), 1u) << "only the bundle stays guarded";
  bool stillAnswered = false;
  // Disposing ends the guarding and the pending loads, but an atlas made earlier is still handed
  // out.
  provider->GetAtlas("Objects", [&](auto atlas) { stillAnswered = atlas != nullptr; });
  EXPECT_TRUE(stillAnswered);
}

// Passing the renderer to the provider's constructor is what connects the two; the other tests
// leave that argument out. Sprites then name an atlas tag and sprite, and the renderer gets them
// from the provider during a step.
TEST(CommonBundleProvider, IsTheRenderersAtlasSourceWhileItLives) {
  CommonBundleWorld world;
  Render::NullRenderBackend backend;
  Render::Renderer renderer(*world.engine, backend);
  world.World().Create("Camera").Add<Render::Camera>();
  auto provider = std::make_unique<CommonBundleProvider>(*world.Guard, *world.Data, "Windows", world.Decoder,
                                                         world.engine->Async(), world.engine->Log(), &renderer);
  auto& mill = world.World().Create("Mill").Add<Render::SpriteRenderer>();
  mill.SetAtlasSprite({"Objects", "Mill"});
  auto& unlisted = world.World().Create("X").Add<Render::SpriteRenderer>();
  unlisted.SetAtlasSprite({"Unlisted", "X"});  // in the bundle, but no tag the renderer is answered for
  world.Step();
  // Two sprite renderers exist but one quad is drawn, since the Unlisted one has no sprite to show
  // yet.
  ASSERT_EQ(backend.LastFrame().size(), 1u);
  // The atlas records the cell at y 0 with height 1, and the quad's source counts from the
  // opposite edge of the 256 high page: 256 - 0 - 1 = 255.
  EXPECT_EQ(backend.LastFrame()[0].Quad.Source, (Engine::Rect{0, 255, 1, 1})) << "Mill, the first cell of its page";
  EXPECT_EQ(mill.GetSprite()->GetTexture()->Width(), 256);
  EXPECT_TRUE(unlisted.AtlasSprite()) << "still waiting";

  // Once the provider is gone the renderer asks nobody, and what it bound still draws.
  provider.reset();
  // The sprite "Food" exists in a listed atlas, so it stays undrawn because the provider is gone
  // and not because of its name. The one quad counted below is still Mill.
  world.World().Create("Food").Add<Render::SpriteRenderer>().SetAtlasSprite({"ResourcesUI", "Food"});
  world.Step();
  EXPECT_EQ(backend.LastFrame().size(), 1u);
}

// A page that is there but no picture of the recorded size costs only its own sprites; a page the
// bundle lacks costs the whole atlas, which the bundle refuses. Either way the log names the page.
TEST(CommonBundleProvider, AnAtlasPageThatCannotBeReadIsLoggedAndItsSpritesStayUndrawn) {
  // One state of the atlas's second page, with the outcome expected for the atlas and the exact
  // text to find in the log.
  struct Case {
    const char* Label;
    std::optional<std::vector<uint8_t>> SecondPage;  // none: not in the bundle at all
    bool AtlasKept;
    const char* Log;
  };
  const std::vector<Case> cases = {
      {"no picture", FakeImage("nope"), true,
       "Atlas \"Objects\": page \"Assets/Atlases/Objects/Objects_page1.png\" not read (not a fake image); its "
       "sprites stay undrawn"},
      {"another size than the atlas records", FakeImage("128 128 255 255 255 255"), true,
       "Atlas \"Objects\": page \"Assets/Atlases/Objects/Objects_page1.png\" not read (the picture is 128x128, the "
       "atlas says 256x256); its sprites stay undrawn"},
      {"missing from the bundle", std::nullopt, false,
       "Common bundle atlas not loaded: bundle \"common\", Assets/Atlases/Objects/Objects.spriteatlas: page "
       "\"Assets/Atlases/Objects/Objects_page1.png\" is no texture of the bundle"},
  };
  // A new fixture per case keeps the log lines of one case from satisfying the check of another
  // and lets each bundle use the same name.
  for (const Case& c : cases) {
    EngineFixture world;
    auto& guard = world.World().Create("ResourceGuard").Add<ResourceGuard>();
    const std::string path = "Assets/Atlases/Objects/Objects.spriteatlas";
    Bundle::SpriteRecord house;
    house.Name = "House";
    house.Rect = {0, 0, 16, 16};
    // Copies House, so the two sprites differ in name and page alone; a different outcome for Mill
    // can then come just from its page.
    Bundle::SpriteRecord mill = house;
    mill.Name = "Mill";
    mill.Page = 1;
    Bundle::SpriteAtlasData atlas("Objects", path,
                                  {{"Assets/Atlases/Objects/Objects_page0.png", 256, 256},
                                   {"Assets/Atlases/Objects/Objects_page1.png", 256, 256}},
                                  {house, mill});
    Bundle::BundleWriter writer("common", "1.0");
    if (c.SecondPage) {
      writer.AddAtlas(atlas, {Page(), *c.SecondPage});
    } else {
      // Writes the entries one by one instead of through AddAtlas, so the atlas record still lists
      // two pages while the bundle holds the first.
      writer.Add(atlas.Pages()[0].Path, Bundle::EntryType::Texture, Page());
      const std::string json = atlas.ToJson().dump();
      writer.Add(path, Bundle::EntryType::Atlas, std::vector<uint8_t>(json.begin(), json.end()));
    }
    world.Data->Add("Windows/common", writer.ToBytes());
    FakeImageDecoder decoder;
    CommonBundleProvider provider(guard, *world.Data, "Windows", decoder, world.engine->Async(), world.engine->Log());
    // A damaged atlas does not keep the bundle itself from opening, so this holds in all three
    // cases.
    EXPECT_TRUE(provider.IsOpen()) << c.Label;

    std::shared_ptr<const Render::SpriteAtlas> objects;
    provider.GetAtlas("Objects", [&](auto a) { objects = a; });
    if (c.AtlasKept) {
      ASSERT_NE(objects, nullptr) << c.Label;
      EXPECT_NE(objects->GetSprite("House"), nullptr) << c.Label << ": its own page is fine";
      // The atlas is kept, but a sprite on the unread page is answered with null, as if it had no
      // such name.
      EXPECT_EQ(objects->GetSprite("Mill"), nullptr) << c.Label;
    } else {
      // The variable starts as null, so this accepts both a callback with null and no callback at
      // all.
      EXPECT_EQ(objects, nullptr) << c.Label;
    }
    EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Error, c.Log)) << c.Label;
  }
}

// Nothing is added to the data, so the constructor finds no bundle; the provider can still be
// asked.
TEST(CommonBundleProvider, AMissingBundleIsLoggedAndAnswersNull) {
  EngineFixture world;
  auto& guard = world.World().Create("ResourceGuard").Add<ResourceGuard>();
  FakeImageDecoder decoder;
  CommonBundleProvider provider(guard, *world.Data, "Windows", decoder, world.engine->Async(), world.engine->Log());
  EXPECT_FALSE(provider.IsOpen());
  // Starts as false, so the test passes just when the callback really runs and receives null. That
  // differs from GetAtlas, which stays silent for a tag it cannot answer.
  bool isNull = false;
  provider.GetAssetFromBundle<std::vector<uint8_t>>("Assets/x", [&](auto a) { isNull = a == nullptr; });
  EXPECT_TRUE(isNull);
}

// The sprite name a request looks up, and whether the atlas holds it.
struct IconCase {
  const char* Label;
  // Wraps one locator method with its arguments fixed, so requests of different signatures can run
  // through the same loop.
  std::function<void(UIIconLocatorBundle&, SpriteCallback)> Ask;
  const char* Expected;  // null: no such sprite
};

// Runs a table of requests against the interface and gamepad atlases. The name is built from the
// parts of the request, such as Wood and 2 to "Wood2", or "Outline", Gold and Thin to
// "OutlineGoldThin".
TEST(UIIconLocatorBundle, BuildsTheSpriteNameOfEachRequest) {
  CommonBundleWorld world;
  auto provider = world.MakeProvider();
  UIIconLocatorBundle locator(*provider);
  // Lets the locator's two atlas loads finish first; without it the requests below would be queued
  // and the check for an answer inside the call would fail.
  world.Step(2);
  ASSERT_TRUE(locator.HasAtlas());
  ASSERT_TRUE(locator.HasGamepadAtlas());

  // The lambdas in the table capture these three by reference, so they have to outlive the loop
  // that calls them.
  const Goal goal;
  const Booster booster;
  const Bonus bonus;
  using CB = SpriteCallback;
  // The flags of the first hint case are written as Down, then Give, yet expect "GiveDown":
  // combining flags keeps no order, so the name has to follow their values. The last two cases
  // expect null, one for a name the interface atlas lacks and one for a name that exists there but
  // is asked of the gamepad atlas.
  const std::vector<IconCase> cases = {
      {"resource", [](auto& l, CB cb) { l.GetResourceIconAsync(EResourceType::Food, cb); }, "Food"},
      {"mini", [](auto& l, CB cb) { l.GetResourceIconMiniAsync(EResourceType::Food, cb); }, "FoodMini"},
      {"tap", [](auto& l, CB cb) { l.GetResourceTapIconAsync(EResourceType::Food, cb); }, "FoodTap"},
      {"flying", [](auto& l, CB cb) { l.GetFlyingResourceIconAsync(EResourceEffectType::Wood, 2, cb); }, "Wood2"},
      {"flying gold", [](auto& l, CB cb) { l.GetFlyingResourceGoldIconAsync(EResourceEffectType::Wood, 2, cb); },
       "WoodGold2"},
      {"outline", [](auto& l, CB cb) { l.GetOutlineIconAsync(EOutlineType::Gold, EOutlineThickness::Thin, cb); },
       "OutlineGoldThin"},
      {"spell, empty suffix",
       [](auto& l, CB cb) { l.GetSpellIconAsync(ESpellType::Acceleration, "", cb); }, "AccelerationSpell"},
      {"spell back", [](auto& l, CB cb) { l.GetSpellBackIconAsync(ESpellType::AdditionalWorker, "On", cb); },
       "AdditionalWorkerBackOn"},
      {"two hint flags, in value order",
       [](auto& l, CB cb) { l.GetHintIconAsync(UIHintType::Down | UIHintType::Give, cb); }, "GiveDown"},
      {"hint content and side",
       [](auto& l, CB cb) { l.GetHintIconAsync(UIHintType::ErrorNoResources | UIHintType::Up, cb); },
       "ErrorNoResourcesUp"},
      {"worker", [](auto& l, CB cb) { l.GetWorkerIconAsync(EWorkerType::MainHero, cb); }, "MainHero"},
      {"goal", [&](auto& l, CB cb) { l.GetGoalIconAsync(goal, cb); }, "Goal_Wood"},
      {"booster and suffix", [&](auto& l, CB cb) { l.GetBoosterIconAsync(booster, "Active", cb); }, "StartPackActive"},
      {"bonus and suffix", [&](auto& l, CB cb) { l.GetBonusIconAsync(bonus, "Off", cb); }, "CancelTaskOff"},
      {"gamepad", [](auto& l, CB cb) { l.GetGamepadIconAsync("SubmitXbox", cb); }, "SubmitXbox"},
      {"missing", [](auto& l, CB cb) { l.GetResourceIconAsync(EResourceType::Potion, cb); }, nullptr},
      {"interface name not in gamepad atlas", [](auto& l, CB cb) { l.GetGamepadIconAsync("Food", cb); }, nullptr},
  };
  for (const IconCase& c : cases) {
    // Kept apart from the sprite because a null sprite is a valid answer; without the flag, a
    // request that got no reply would look like a missing sprite.
    bool answered = false;
    std::shared_ptr<const Render::Sprite> sprite;
    c.Ask(locator, [&](std::shared_ptr<const Render::Sprite> s) {
      answered = true;
      sprite = std::move(s);
    });
    EXPECT_TRUE(answered) << c.Label << ": answered inside the call once the atlas is there";
    if (c.Expected) {
      ASSERT_NE(sprite, nullptr) << c.Label;
      EXPECT_EQ(sprite->Name(), c.Expected) << c.Label;
    } else {
      EXPECT_EQ(sprite, nullptr) << c.Label;
    }
  }
}

// Sends requests before the first step, when neither atlas has arrived, and checks the order in
// which they are answered.
TEST(UIIconLocatorBundle, EarlyRequestsWaitForTheirOwnAtlasInOrder) {
  CommonBundleWorld world;
  auto provider = world.MakeProvider();
  UIIconLocatorBundle locator(*provider);
  std::vector<std::string> answers;
  auto record = [&](const char* label) {
    // The label is captured by copy, since the parameter of record is gone by the time the
    // callback runs; answers is a local of the test and is captured by reference. An entry joins
    // label, sprite name and x, as in "ui:Star@10", or ends in "null".
    return [&answers, label](std::shared_ptr<const Render::Sprite> s) {
      answers.push_back(std::string(label) + ":" +
                        (s ? s->Name() + "@" + std::to_string(int(s->TextureRect().x)) : "null"));
    };
  };
  // The gamepad request is made between two interface requests but is expected last: both
  // interface requests are answered together, in the order they were made, when their atlas
  // arrives, and the gamepad one when its own does.
  locator.GetIconToStringAsync("Star", record("ui"));
  locator.GetGamepadIconAsync("Star", record("pad"));
  locator.GetResourceIconAsync(EResourceType::Food, record("ui"));
  EXPECT_TRUE(answers.empty());
  world.Step(2);
  // "Star" is the eleventh sprite of the interface atlas and the first of the gamepad atlas.
  EXPECT_EQ(answers, (std::vector<std::string>{"ui:Star@10", "ui:Food@0", "pad:Star@0"}));
}

}  // namespace
