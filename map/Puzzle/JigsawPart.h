#pragma once
#include "platform/core/Component.h"

namespace Game::Entities::Puzzle {

// A piece of the jigsaw screen; the input layer only needs to know it can be picked.
class JigsawPart : public Engine::Component {};

}  // namespace Game::Entities::Puzzle
