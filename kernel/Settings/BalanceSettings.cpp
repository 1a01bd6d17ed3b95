/*
 * Turns the JSON of a balance asset into a BalanceSettings record. ReadBalanceSettings wraps the
 * JSON in a field reader and reads the record through it. The table from Fields binds the plain
 * numbers and the enumerations by name, and the AfterRead hook handed to that table fills the two
 * stack lists and checks ranges. The record's name comes from the caller, not from a field.
 */
#include "kernel/Settings/BalanceSettings.h"

#include <nlohmann/json.hpp>

#include "kernel/Settings/SettingsFields.h"
#include "platform/core/FieldTable.h"
#include "platform/core/SceneDataError.h"

namespace Game::Entities::Settings {

namespace {

// The table has no entries for the stack lists, so they are read here. Zero passes the checks: a
// WorkerCount of 0 is accepted, while -1 is reported under the field's own name.
void AfterRead(BalanceSettings& settings, const Engine::FieldReader& fields) {
  settings.Cost = ReadResourceStacks(fields, "Cost");
  settings.Give = ReadResourceStacks(fields, "Give");
  if (settings.InteractionTime < 0) fields.Fail("InteractionTime", "must not be negative");
  if (settings.WorkerCount < 0) fields.Fail("WorkerCount", "must not be negative");
  if (settings.BonusPoints < 0) fields.Fail("BonusPoints", "must not be negative");
}

}  // namespace

const Engine::FieldTable<BalanceSettings>& BalanceSettings::Fields() {
  using Enums::EHandleType;
  using Enums::EInteractionType;
  using Enums::EWorkerType;
  // The strings are what assets are authored with, so changing one changes the asset format; an
  // enumerator can be renamed freely.
  static const Engine::FieldTable<BalanceSettings> table(
      {
          {"FloatParam0", &BalanceSettings::FloatParam0},
          {"InteractionTime", &BalanceSettings::InteractionTime},
          {"InteractionType",
           &BalanceSettings::InteractionType,
           {{"Gathering", EInteractionType::Gathering},
            {"Club", EInteractionType::Club},
            {"Dig", EInteractionType::Dig},
            {"Axe", EInteractionType::Axe},
            {"Build", EInteractionType::Build},
            {"Button", EInteractionType::Button},
            {"None", EInteractionType::None}}},
          {"WorkerCount", &BalanceSettings::WorkerCount},
          {"WorkerType",
           &BalanceSettings::WorkerType,
           {{"Worker", EWorkerType::Worker},
            {"MainHero", EWorkerType::MainHero},
            {"MainHeroZarozido", EWorkerType::MainHeroZarozido},
            {"DinosaurHungry", EWorkerType::DinosaurHungry},
            {"Player", EWorkerType::Player},
            {"DroppableWorker", EWorkerType::DroppableWorker},
            {"Cloud", EWorkerType::Cloud},
            {"Villager", EWorkerType::Villager},
            {"Zarozido", EWorkerType::Zarozido}}},
          {"HandleType",
           &BalanceSettings::HandleType,
           {{"Tap", EHandleType::Tap}, {"DragAndDrop", EHandleType::DragAndDrop}}},
          {"BonusPoints", &BalanceSettings::BonusPoints},
      },
      AfterRead);
  return table;
}

BalanceSettings ReadBalanceSettings(const nlohmann::json& asset, std::string name, const std::string& where) {
  // Tested before the reader is built, so that an array or a bare number is refused with its place
  // named.
  if (!asset.is_object()) throw Engine::SceneDataError(where + ": not a BalanceSettings record");
  Engine::FieldReader fields(asset, where, nullptr, nullptr);
  BalanceSettings settings = Engine::Read<BalanceSettings>(fields);
  settings.Name = std::move(name);
  return settings;
}

}  // namespace Game::Entities::Settings
