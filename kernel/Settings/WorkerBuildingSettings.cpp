/*
 * Reads the icon offsets and worker start points of a building and turns the start points into
 * world positions. Reading runs in a hook because the table lists no fields. The position queries
 * share one zero-based slot order, which is the order of the authored array.
 */
#include "kernel/Settings/WorkerBuildingSettings.h"

#include <nlohmann/json.hpp>

#include <string>

#include "kernel/Settings/SettingsFields.h"
#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

namespace {

void AfterRead(WorkerBuildingSettings& settings, const Engine::FieldReader& fields) {
  // An absent key leaves the present icons alone, and the same holds for the start points below.
  if (fields.Has("WorkerIcons")) settings.WorkerIcons = ReadVectors(fields, "WorkerIcons");
  if (!fields.Has("WorkerStartPositions")) return;
  const nlohmann::json& starts = fields.Raw("WorkerStartPositions");
  if (!starts.is_array()) fields.Fail("WorkerStartPositions", "expected an array");
  // Entries are appended one by one, so the old ones must go first or a second read would add to
  // them.
  settings.WorkerStartPositions.clear();
  for (size_t i = 0; i < starts.size(); ++i) {
    const std::string element = "WorkerStartPositions[" + std::to_string(i) + "]";
    if (!starts[i].is_object()) fields.Fail(element, "expected {\"position\", \"state\"}");
    Engine::FieldReader start(starts[i], fields.Where() + " field \"" + element + "\"", nullptr, nullptr);
    using EState = WorkerBuildingSettings::StartPosition::EState;
    WorkerBuildingSettings::StartPosition position;
    position.position = start.Vector3("position");
    position.state = start.Enum("state", EState::Inside, {{"Inside", EState::Inside}, {"Outside", EState::Outside}});
    settings.WorkerStartPositions.push_back(position);
  }
}

}  // namespace

void WorkerBuildingSettings::ReverseIcon() {
  // Calling this twice restores the original offsets.
  for (Engine::Vec3& icon : WorkerIcons) icon.x = -icon.x;
}

const Engine::FieldTable<WorkerBuildingSettings>& WorkerBuildingSettings::Fields() {
  static const Engine::FieldTable<WorkerBuildingSettings> table({}, AfterRead);
  return table;
}

const WorkerBuildingSettings::StartPosition* WorkerBuildingSettings::StartPositionOf(int slot) const {
  // With two entries, slots 0 and 1 are valid while -1 and 2 give null. The pointer refers into
  // the vector, so reading the settings again can invalidate it.
  if (slot < 0 || static_cast<size_t>(slot) >= WorkerStartPositions.size()) return nullptr;
  return &WorkerStartPositions[static_cast<size_t>(slot)];
}

Engine::Vec3 WorkerBuildingSettings::StandPosition(int slot, Engine::Vec3 at) const {
  const StartPosition* start = StartPositionOf(slot);
  // A start offset of (1, 0, 2) and a building at (10, 0, 5) give (11, 0, 7).
  return start ? start->position + at : at;
}

std::vector<Engine::Vec3> WorkerBuildingSettings::StandPositions(Engine::Vec3 at) const {
  std::vector<Engine::Vec3> positions;
  positions.reserve(WorkerStartPositions.size());
  // Only authored entries appear here, so the list can be empty, whereas StandPosition falls back
  // to the building.
  for (const StartPosition& start : WorkerStartPositions) positions.push_back(start.position + at);
  return positions;
}

}  // namespace Game::Entities::Settings
