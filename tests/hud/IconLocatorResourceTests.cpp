// The icon locator over picture files packaged with the game, on a data folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hud/UIIconLocator/UIIconLocatorResource.h"
#include "kernel/UIHint/UIHintType.h"
#include "platform/core/PackagedData.h"
#include "platform/render/Sprite.h"
#include "tests/platform/render/FakeImageDecoder.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using Game::Entities::Enums::EResourceEffectType;
using Game::Entities::Enums::EResourceType;
using Game::UI::UIIconLocatorResource;
using Sprite = std::shared_ptr<const Render::Sprite>;

// Lays out a temporary data folder with one small file for each kind of icon, then asks the
// locator for icons and watches when and how its callbacks answer. A request only queues a load;
// Tick completes it and hands over the sprite, or null when the file is missing or cannot be
// decoded. The decoder is a fake that reads plain text, so no real pictures are needed.
struct Folder {
  Folder() {
    for (const char* path : {"Icons/Resources/Wood.png", "Icons/Goals/Farm.png", "Icons/Worker/Cloud.png",
                             "Hints/GiveErrorNoPathDown.png", "Icons/ResourcesFlying/Wood2.png", "Tap/Gold.png",
                             "Outline/OutlineGreenThin.png", "Icons/ResourceStand/Stand.png"}) {
      std::filesystem::create_directories((Temp.Path() / path).parent_path());
      // The stream is a temporary and closes at the end of the statement, so the file is fully
      // written before a locator reads it.
      std::ofstream(Temp.Path() / path) << "4 4 255 0 0 255";
    }
    std::filesystem::create_directories(Temp.Path() / "Icons/Goals");
    // Present but undecodable, which is a different failure from Food, whose file is absent; both
    // must answer with null.
    std::ofstream(Temp.Path() / "Icons/Goals/Broken.png") << "not a picture";
  }
  TempFolder Temp;
};

TEST(UIIconLocatorResource, LoadsEachServedKeyFromItsFolderAtTheNextTick) {
  // Declared first and so destroyed last, after the locator and the data object that read from it.
  Folder folder;
  Engine::FolderPackagedData data(folder.Temp.Path().string());
  FakeImageDecoder decoder;
  UIIconLocatorResource locator(data, decoder);
  struct Case {
    const char* Label;
    std::function<void(UIIconLocatorResource::SpriteCallback)> Ask;
    bool Found;
  } cases[] = {
      {"resource", [&](auto cb) { locator.GetResourceIconAsync(EResourceType::Wood, cb); }, true},
      {"missing resource", [&](auto cb) { locator.GetResourceIconAsync(EResourceType::Food, cb); }, false},
      {"goal icon", [&](auto cb) { locator.GetGoalIconAsync(std::string("Farm"), cb); }, true},
      {"not a picture", [&](auto cb) { locator.GetGoalIconAsync(std::string("Broken"), cb); }, false},
      {"worker by name", [&](auto cb) { locator.GetWorkerIconAsync(Game::Entities::Enums::EWorkerType::Cloud, cb); }, true},
      {"three hint flags in bit order",
       [&](auto cb) {
         using Game::UI::UIHintType;
         // The flags are given in another order than the file name GiveErrorNoPathDown, so the
         // locator must build the name in its own fixed order.
         locator.GetHintIconAsync(UIHintType::Down | UIHintType::Give | UIHintType::ErrorNoPath, cb);
       },
       true},
      {"flying", [&](auto cb) { locator.GetFlyingResourceIconAsync(EResourceEffectType::Wood, 2, cb); }, true},
      {"tap", [&](auto cb) { locator.GetResourceTapIconAsync(EResourceType::Gold, cb); }, true},
      {"outline",
       [&](auto cb) {
         // The name joins the colour and the thickness after a common start: OutlineGreenThin.
         locator.GetOutlineIconAsync(Game::Effects::EOutlineType::Green, Game::Effects::EOutlineThickness::Thin, cb);
       },
       true},
      {"full path", [&](auto cb) { locator.GetIconToStringAsync("Icons/Goals/Farm", cb); }, true},
      {"stand", [&](auto cb) { locator.GetStandIconAsync("Stand", cb); }, true},
  };
  std::vector<int> answers(std::size(cases), 0);
  std::vector<Sprite> sprites(std::size(cases));
  // The index is captured by value because the callbacks run in Tick, when the loop variable no
  // longer exists.
  for (size_t i = 0; i < std::size(cases); ++i)
    cases[i].Ask([&, i](Sprite sprite) {
      ++answers[i];
      sprites[i] = std::move(sprite);
    });
  for (int count : answers) EXPECT_EQ(count, 0) << "answered before its load finished";
  locator.Tick();
  // The second tick should find nothing to do; a callback run twice would show as a count of 2
  // below.
  locator.Tick();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(answers[i], 1) << cases[i].Label;
    EXPECT_EQ(sprites[i] != nullptr, cases[i].Found) << cases[i].Label;
  }
}

TEST(UIIconLocatorResource, RefusesTheFourSlotsItDoesNotServeAndDropsAnswersAfterDispose) {
  Folder folder;
  Engine::FolderPackagedData data(folder.Temp.Path().string());
  FakeImageDecoder decoder;
  UIIconLocatorResource locator(data, decoder);
  int calls = 0;
  auto count = [&](Sprite) { ++calls; };
  using Game::UI::NotImplementedError;
  // The refusal is thrown at the call itself, and the shared counter, checked at the end, shows
  // that the callback was not run either.
  EXPECT_THROW(locator.GetFlyingResourceGoldIconAsync(EResourceEffectType::Gold, 1, count), NotImplementedError);
  EXPECT_THROW(locator.GetResourceIconMiniAsync(EResourceType::Food, count), NotImplementedError);
  EXPECT_THROW(locator.GetSpellIconAsync(Game::Managers::SpellManager::ESpellType::Acceleration, "On", count),
               NotImplementedError);
  EXPECT_THROW(locator.GetSpellBackIconAsync(Game::Managers::SpellManager::ESpellType::Acceleration, "On", count),
               NotImplementedError);
  locator.GetResourceIconAsync(EResourceType::Wood, count);
  // Disposed between request and tick, while the load is still waiting. The tick then clears it
  // from the pending list but must not call back.
  locator.Dispose();
  locator.Tick();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(locator.Pending(), 0u) << "the load itself still finishes";
}

}  // namespace
