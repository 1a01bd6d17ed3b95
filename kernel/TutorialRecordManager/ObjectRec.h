#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace Game::Managers::TutorialRecordManager {

// What a step of a level's walkthrough was: an order on an object, the level's jigsaw piece, or a
// spell cast (its `Object` is then the spell's enumeration name).
enum class ERecordType : int32_t { Task = 0, Puzzle = 1, Bonus = 2 };

// One step of a walkthrough, as it was played.
struct ObjectRec {
  // The scene-object name worked on, the spell's name, or the jigsaw piece's name.
  std::string Object;
  // The object's world position when the step was taken; zero for a spell.
  Engine::Vec3 Position;
  ERecordType RecordType = ERecordType::Task;
};

}  // namespace Game::Managers::TutorialRecordManager
