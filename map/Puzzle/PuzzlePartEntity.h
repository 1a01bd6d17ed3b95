#pragma once
#include "kernel/Puzzle/IPuzzlePart.h"
#include "platform/core/Component.h"

namespace Game::Entities::Puzzle {

// The hidden jigsaw piece of a level: a pickable object, and a gamepad focus candidate until found.
class PuzzlePartEntity : public Engine::Component, public IPuzzlePart {};

}  // namespace Game::Entities::Puzzle
