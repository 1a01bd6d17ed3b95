/*
 * Checks small value types and settings records of the kernel through one table of labelled
 * closures. Stacks, hint sides, gamepad corners, highlight times, worker icons and worker states
 * are each exercised directly, and balance assets are read from JSON text given inline. The
 * closures share a few fixtures by reference and run in table order from a loop at the end. A case
 * that needs to change a shared stack therefore works on its own copy, so that no case depends on
 * another.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Settings/GamepadTargetSettings.h"
#include "kernel/Settings/HighlightSettings.h"
#include "kernel/Settings/HintSettings.h"
#include "kernel/Settings/WorkerBuildingSettings.h"
#include "kernel/Workers/EWorkerState.h"
#include "platform/core/Random.h"
#include "platform/core/SceneDataError.h"

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceEffectType;
using Game::Entities::Enums::EResourceType;
using namespace Game::Entities::Settings;

namespace {

// The effect falls back to Food whatever the type is, so Stack(1, Gold) is Gold with a Food
// effect. The balance case relies on this: a JSON entry that gives only "Gold" as its type must
// read as exactly that stack.
ResourceStack Stack(int32_t count, EResourceType type, EResourceEffectType effect = EResourceEffectType::Food) {
  return {count, type, effect};
}

}  // namespace

TEST(EntitySettings, StacksAndSettingsRecordsAnswerAsTheirOperationsSay) {
  // Check is only stored here and runs later in the loop, where Label is put on the trace so that
  // a failure names its row.
  struct Case {
    const char* Label;
    std::function<void()> Check;
  };
  // Const because several closures capture it by reference. One that changed it would alter the 5
  // that later rows count from.
  const ResourceStack wood = Stack(5, EResourceType::Wood, EResourceEffectType::Wood);
  // Aggregate order matters: the values go in as up, right, down, left, which is what the
  // GetPosition checks below read back. Reordering the fields of the record would break this line
  // without a compile error, as all four have the same type.
  HintSettings hints{{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
  // Each corner carries its own signs, so a lookup that mixed up two of them would show. The third
  // value is read back as DownRight and the fourth as DownLeft.
  GamepadTargetSettings corners{{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
  const Case cases[] = {
      {"a new stack is one Food", [] { EXPECT_EQ(ResourceStack{}, Stack(1, EResourceType::Food)); }},
      {"a copy is equal and apart",
       [&] {
         ResourceStack copy = wood.Copy();
         EXPECT_EQ(copy, wood);
         // Writing to the copy proves that it shares no storage with the original, which equality
         // alone would not show.
         copy.ResourceCount = 9;
         EXPECT_EQ(wood.ResourceCount, 5);
       }},
      {"times 3 keeps type and effect, the operand unchanged",
       [&] {
         EXPECT_EQ(wood * 3, Stack(15, EResourceType::Wood, EResourceEffectType::Wood));
         EXPECT_EQ(wood.ResourceCount, 5);
       }},
      {"times 0 is none of the same type",
       [&] { EXPECT_EQ(wood * 0, Stack(0, EResourceType::Wood, EResourceEffectType::Wood)); }},
      {"a product past the count's range holds at its end",
       [] { EXPECT_EQ((Stack(INT_MAX / 2 + 1, EResourceType::Gold) * 2).ResourceCount, INT_MAX); }},
      {"removing the same type takes the count away, whatever the effect",
       [&] {
         ResourceStack stock = wood;
         // Only the type decides whether stock is taken: Wood matches Wood although the effects
         // differ, so 5 - 2 leaves 3.
         stock.RemoveResource(Stack(2, EResourceType::Wood, EResourceEffectType::Gold));
         EXPECT_EQ(stock.ResourceCount, 3);
       }},
      {"removing more than there is leaves 0",
       [&] {
         ResourceStack stock = wood;
         // 5 - 8 would be -3. The count is held at 0, and the missing 3 are not reported by this
         // call.
         stock.RemoveResource(Stack(8, EResourceType::Wood));
         EXPECT_EQ(stock.ResourceCount, 0);
       }},
      {"removing another type changes nothing",
       [&] {
         ResourceStack stock = wood;
         // The mirror of the case above: here the effect matches and the type does not, so an
         // implementation that compared effects would wrongly take 2 away.
         stock.RemoveResource(Stack(2, EResourceType::Food, EResourceEffectType::Wood));
         EXPECT_EQ(stock, wood);
       }},
      {"a worker busy or waiting is busy, also past the enumeration",
       [] {
         using Game::Entities::Enums::EWorkerState;
         using Game::Entities::Enums::EWorkerStateExtention;
         EXPECT_TRUE(EWorkerStateExtention::IsBusy(EWorkerState::Waiting));
         EXPECT_TRUE(EWorkerStateExtention::IsBusy(EWorkerState::Busy));
         // A value outside the enumeration counts as busy, so the check has to be written as "not
         // Free and not InBuilding". Listing only the busy states would return false here.
         EXPECT_TRUE(EWorkerStateExtention::IsBusy(static_cast<EWorkerState>(-1)));
         EXPECT_FALSE(EWorkerStateExtention::IsBusy(EWorkerState::Free));
         EXPECT_FALSE(EWorkerStateExtention::IsBusy(EWorkerState::InBuilding));
       }},
      {"hint sides, and the upper one for a side outside the enumeration",
       [&] {
         using Game::UI::EHintPositionType;
         EXPECT_EQ(hints.GetPosition(EHintPositionType::Right), (Engine::Vec3{1, 0, 0}));
         EXPECT_EQ(hints.GetPosition(EHintPositionType::Down), (Engine::Vec3{0, -1, 0}));
         EXPECT_EQ(hints.GetPosition(EHintPositionType::Left), (Engine::Vec3{-1, 0, 0}));
         EXPECT_EQ(hints.GetPosition(EHintPositionType::Up), (Engine::Vec3{0, 1, 0}));
         // No side has the value 7. The lookup must then fall back to the upper position and not
         // to a zero vector, unlike the gamepad corners in the next case.
         EXPECT_EQ(hints.GetPosition(static_cast<EHintPositionType>(7)), (Engine::Vec3{0, 1, 0}));
       }},
      {"gamepad corners by name, zero for a corner outside the enumeration",
       [&] {
         EXPECT_EQ(corners.GetGamepadTargetPosition(EGamepadTargetPositionType::DownLeft), (Engine::Vec3{-1, -1, 0}));
         EXPECT_EQ(corners.GetGamepadTargetPosition(EGamepadTargetPositionType::DownRight), (Engine::Vec3{1, -1, 0}));
         // The value 4 names no corner, and the answer is the zero vector. All four authored
         // corners are non-zero, so this result cannot be mistaken for one of them.
         EXPECT_EQ(corners.GetGamepadTargetPosition(static_cast<EGamepadTargetPositionType>(4)), (Engine::Vec3{}));
       }},
      {"the highlight's time lies between its bounds, both included",
       [] {
         HighlightSettings highlight;
         // A fixed seed makes the 200 draws the same on each run, so a failure can be repeated.
         Engine::SeededRandom random(3);
         for (int i = 0; i < 200; ++i) {
           const float time = highlight.GetRandomTime(random);
           // 20 and 30 are the bounds a newly made HighlightSettings carries. Changing those
           // defaults means changing these two lines.
           EXPECT_GE(time, 20);
           EXPECT_LE(time, 30);
         }
         // With both bounds equal the range has no width, and the draw must still return that
         // bound: 4, not an error or a value beside it.
         highlight.TimeMin = highlight.TimeMax = 4;
         EXPECT_EQ(highlight.GetRandomTime(random), 4);
       }},
      {"icons reversed twice are the authored ones; a start inside is in the building",
       [] {
         WorkerBuildingSettings building;
         // The two x values have opposite signs, so a reversal that merely forced one sign would
         // fail. Reversing negates x and leaves y and z: 0.5 becomes -0.5, and -0.25 goes to 0.25
         // and back. Negation is exact in floating point, so plain equality holds.
         building.WorkerIcons = {{0.5f, 1, 0}, {-0.25f, 1.5f, 0}};
         building.ReverseIcon();
         EXPECT_EQ(building.WorkerIcons[0], (Engine::Vec3{-0.5f, 1, 0}));
         building.ReverseIcon();
         EXPECT_EQ(building.WorkerIcons[1], (Engine::Vec3{-0.25f, 1.5f, 0}));
         // A start position made without arguments counts as inside the building. Only the
         // explicit Outside state turns that off.
         EXPECT_TRUE(WorkerBuildingSettings::StartPosition{}.InBuilding());
         EXPECT_FALSE(
             (WorkerBuildingSettings::StartPosition{{}, WorkerBuildingSettings::StartPosition::EState::Outside})
                 .InBuilding());
       }},
      {"a balance asset reads every field and keeps its name",
       [] {
         // The two entries of "Give" each leave fields out, which then take the values of a new
         // stack: the first gets type Food, the second gets count 1. The name comes from the
         // second argument and not from the JSON.
         const auto asset = ReadBalanceSettings(nlohmann::json::parse(R"({
             "Cost": [{"ResourceCount": 5, "ResourceType": "Wood", "EffectType": "Wood"}], "FloatParam0": 10,
             "Give": [{"ResourceCount": 2}, {"ResourceType": "Gold"}], "InteractionTime": 3,
             "InteractionType": "Build", "WorkerCount": 2, "WorkerType": "Villager", "HandleType": "DragAndDrop",
             "BonusPoints": 1})"),
                                                "buildings.farm", "balance/buildings.farm.json");
         EXPECT_EQ(asset.Name, "buildings.farm");
         EXPECT_EQ(asset.Cost, (std::vector<ResourceStack>{Stack(5, EResourceType::Wood, EResourceEffectType::Wood)}));
         EXPECT_EQ(asset.Give,
                   (std::vector<ResourceStack>{Stack(2, EResourceType::Food), Stack(1, EResourceType::Gold)}));
         EXPECT_EQ(asset.FloatParam0, 10);
         EXPECT_EQ(asset.InteractionTime, 3);
         EXPECT_EQ(asset.InteractionType, Game::Entities::Enums::EInteractionType::Build);
         EXPECT_EQ(asset.WorkerCount, 2);
         EXPECT_EQ(asset.WorkerType, Game::Entities::Enums::EWorkerType::Villager);
         EXPECT_EQ(asset.HandleType, Game::Entities::Enums::EHandleType::DragAndDrop);
         EXPECT_EQ(asset.BonusPoints, 1);
       }},
      {"a balance asset with a negative count is refused by field",
       [] {
         try {
           ReadBalanceSettings(nlohmann::json::parse(R"({"Cost": [{"ResourceCount": -1}]})"), "obstacles.rock",
                               "balance/obstacles.rock.json");
           // Reached only if the negative count was accepted. Without this line the case would
           // pass when nothing is thrown.
           ADD_FAILURE() << "accepted";
         } catch (const Engine::SceneDataError& e) {
           // The whole message is compared because it must lead an author to the spot: the file,
           // then the list entry with its index, then the field inside that entry.
           EXPECT_EQ(std::string(e.what()),
                     "balance/obstacles.rock.json field \"Cost[0]\" field \"ResourceCount\": is a negative count");
         }
       }},
  };
  for (const Case& c : cases) {
    // The trace lasts until the end of this loop pass, so each failure carries the label of its
    // own row only.
    SCOPED_TRACE(c.Label);
    c.Check();
  }
}
