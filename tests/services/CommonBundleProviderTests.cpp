#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bundle/BundleWriter.h"
#include "platform/bundle/SpriteAtlasData.h"
#include "platform/core/World.h"
#include "services/PackManager/CommonBundleProvider.h"
#include "services/PackManager/UIIconLocatorBundle.h"
#include "services/ResourceGuard/ResourceGuard.h"
#include "tests/platform/core/EngineFixture.h"

namespace {

using Game::Managers::PackManager::CommonBundleProvider;
using Game::Managers::PackManager::UIIconLocatorBundle;
using Game::Managers::ResourceGuard::ResourceGuard;
using Game::Entities::Enums::EResourceEffectType;
using Game::Entities::Enums::EResourceType;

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
  CommonBundleWorld() {
    Bundle::BundleWriter writer("common", "1.0");
    writer.AddAtlas(Atlas("ResourcesUI", UIIconLocatorBundle::NameAtlas,
                          {"Food", "Food0", "Food4", "FoodTap", "FoodMini", "Wood2", "WoodGold2", "OutlineGoldThin",
                           "AccelerationSpell", "GiveDown", "Star"}),
                    {{1}});
    writer.AddAtlas(Atlas("GamepadAtlas", UIIconLocatorBundle::GamepadNameAtlas, {"Star", "SubmitXbox"}), {{2}});
    writer.AddAtlas(Atlas("Objects", "Assets/Atlases/Objects/Objects.spriteatlas", {"Mill"}), {{3}});
    writer.AddAtlas(Atlas("Unlisted", "Assets/Atlases/Other/Unlisted.spriteatlas", {"X"}), {{4}});
    writer.Add("Assets/Audio/Content/Click.wav", Bundle::EntryType::AudioClip, {'R', 'I', 'F', 'F'});
    Data->Add("Windows/common", writer.ToBytes());
    Guard = &World().Create("ResourceGuard").Add<ResourceGuard>();
  }
  std::unique_ptr<CommonBundleProvider> MakeProvider() {
    return std::make_unique<CommonBundleProvider>(*Guard, *Data, "Windows", engine->Async(), engine->Log());
  }
  ResourceGuard* Guard = nullptr;
};

TEST(CommonBundleProvider, AnswersAtlasesOfTheTagTableOnlyAndGuardsThem) {
  CommonBundleWorld world;
  auto provider = world.MakeProvider();
  ASSERT_TRUE(provider->IsOpen());
  // The bundle and its four atlases.
  EXPECT_EQ(world.Guard->ReferencedObjects.size(), 5u);

  std::shared_ptr<const Bundle::SpriteAtlasData> objects;
  provider->GetAtlas("Objects", [&](auto atlas) { objects = atlas; });
  ASSERT_NE(objects, nullptr);
  EXPECT_NE(objects->FindSprite("Mill"), nullptr);

  int calls = 0;
  provider->GetAtlas("Unlisted", [&](auto) { ++calls; });  // in the bundle, not in the table
  provider->GetAtlas("Comics-07", [&](auto) { ++calls; });  // in the table, not in the bundle
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(CommonBundleProvider::PreLoadAtlasNames().size(), 28u);
}

TEST(CommonBundleProvider, CachesByLowerCasePathMissesIncludedAndChecksTheType) {
  CommonBundleWorld world;
  auto provider = world.MakeProvider();

  std::shared_ptr<const std::vector<uint8_t>> first;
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
  EXPECT_EQ(second.get(), first.get());

  // Asked as another type: null, and the cached object stays.
  bool wrongTypeNull = false;
  provider->GetAssetFromBundle<Bundle::SpriteAtlasData>("assets/audio/content/click.wav",
                                                        [&](auto atlas) { wrongTypeNull = atlas == nullptr; });
  EXPECT_TRUE(wrongTypeNull);

  // A miss is cached too: the second ask of the async kind is answered inside the call.
  int missCalls = 0;
  provider->GetAssetFromBundle<std::vector<uint8_t>>("Assets/None.wav", [&](auto clip) {
    EXPECT_EQ(clip, nullptr);
    ++missCalls;
  });
  provider->GetAssetFromBundleAsync<std::vector<uint8_t>>("assets/none.wav", [&](auto clip) {
    EXPECT_EQ(clip, nullptr);
    ++missCalls;
  });
  EXPECT_EQ(missCalls, 2);
}

TEST(CommonBundleProvider, AfterDisposeAPendingLoadCallsNothingBackAndTheGuardLetsGo) {
  CommonBundleWorld world;
  auto provider = world.MakeProvider();
  int calls = 0;
  provider->GetAssetFromBundleAsync<std::vector<uint8_t>>("Assets/Audio/Content/Click.wav", [&](auto) { ++calls; });
  provider->Dispose();
  world.Step(3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Info, "Cached bundle objects remove from guard"));
  EXPECT_EQ(world.Guard->ReferencedObjects.size(), 1u) << "only the bundle stays guarded";
  bool stillAnswered = false;
  provider->GetAtlas("Objects", [&](auto atlas) { stillAnswered = atlas != nullptr; });
  EXPECT_TRUE(stillAnswered);
}

TEST(CommonBundleProvider, AMissingBundleIsLoggedAndAnswersNull) {
  EngineFixture world;
  auto& guard = world.World().Create("ResourceGuard").Add<ResourceGuard>();
  CommonBundleProvider provider(guard, *world.Data, "Windows", world.engine->Async(), world.engine->Log());
  EXPECT_FALSE(provider.IsOpen());
  bool isNull = false;
  provider.GetAssetFromBundle<std::vector<uint8_t>>("Assets/x", [&](auto a) { isNull = a == nullptr; });
  EXPECT_TRUE(isNull);
}

// The sprite name a request looks up, and whether the atlas holds it.
struct IconCase {
  const char* Label;
  std::function<void(UIIconLocatorBundle&, UIIconLocatorBundle::SpriteCallback)> Ask;
  const char* Expected;  // null: no such sprite
};

TEST(UIIconLocatorBundle, BuildsTheSpriteNameOfEachRequest) {
  CommonBundleWorld world;
  auto provider = world.MakeProvider();
  UIIconLocatorBundle locator(*provider);
  world.Step(2);
  ASSERT_TRUE(locator.HasAtlas());
  ASSERT_TRUE(locator.HasGamepadAtlas());

  using CB = UIIconLocatorBundle::SpriteCallback;
  const std::vector<IconCase> cases = {
      {"resource", [](auto& l, CB cb) { l.GetResourceIconAsync(EResourceType::Food, cb); }, "Food"},
      {"mini", [](auto& l, CB cb) { l.GetResourceIconMiniAsync(EResourceType::Food, cb); }, "FoodMini"},
      {"tap", [](auto& l, CB cb) { l.GetResourceTapIconAsync(EResourceType::Food, cb); }, "FoodTap"},
      {"flying", [](auto& l, CB cb) { l.GetFlyingResourceIconAsync(EResourceEffectType::Wood, 2, cb); }, "Wood2"},
      {"flying gold", [](auto& l, CB cb) { l.GetFlyingResourceGoldIconAsync(EResourceEffectType::Wood, 2, cb); },
       "WoodGold2"},
      {"outline", [](auto& l, CB cb) { l.GetOutlineIconAsync("Gold", "Thin", cb); }, "OutlineGoldThin"},
      {"spell", [](auto& l, CB cb) { l.GetSpellIconAsync("Acceleration", "", cb); }, "AccelerationSpell"},
      {"hint flags", [](auto& l, CB cb) { l.GetHintIconAsync("Give, Down", cb); }, "GiveDown"},
      {"gamepad", [](auto& l, CB cb) { l.GetGamepadIconAsync("SubmitXbox", cb); }, "SubmitXbox"},
      {"missing", [](auto& l, CB cb) { l.GetResourceIconAsync(EResourceType::Potion, cb); }, nullptr},
      {"interface name not in gamepad atlas", [](auto& l, CB cb) { l.GetGamepadIconAsync("Food", cb); }, nullptr},
  };
  for (const IconCase& c : cases) {
    bool answered = false;
    const Bundle::SpriteRecord* sprite = nullptr;
    c.Ask(locator, [&](const Bundle::SpriteRecord* s) {
      answered = true;
      sprite = s;
    });
    EXPECT_TRUE(answered) << c.Label << ": answered inside the call once the atlas is there";
    if (c.Expected) {
      ASSERT_NE(sprite, nullptr) << c.Label;
      EXPECT_EQ(sprite->Name, c.Expected) << c.Label;
    } else {
      EXPECT_EQ(sprite, nullptr) << c.Label;
    }
  }
}

TEST(UIIconLocatorBundle, EarlyRequestsWaitForTheirOwnAtlasInOrder) {
  CommonBundleWorld world;
  auto provider = world.MakeProvider();
  UIIconLocatorBundle locator(*provider);
  std::vector<std::string> answers;
  auto record = [&](const char* label) {
    return [&answers, label](const Bundle::SpriteRecord* s) {
      answers.push_back(std::string(label) + ":" + (s ? s->Name + "@" + std::to_string(int(s->Rect.x)) : "null"));
    };
  };
  locator.GetIconToStringAsync("Star", record("ui"));
  locator.GetGamepadIconAsync("Star", record("pad"));
  locator.GetResourceIconAsync(EResourceType::Food, record("ui"));
  EXPECT_TRUE(answers.empty());
  world.Step(2);
  // "Star" is the last of eleven sprites in the interface atlas and the first of the gamepad atlas.
  EXPECT_EQ(answers, (std::vector<std::string>{"ui:Star@10", "ui:Food@0", "pad:Star@0"}));
}

}  // namespace
