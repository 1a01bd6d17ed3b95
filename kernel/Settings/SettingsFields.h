#pragma once
#include <string_view>
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/Math.h"

namespace Engine {
class FieldReader;
}

namespace Game::Entities::Settings {

// The arrays the field tables cannot read: of stacks ([{"ResourceCount", ...}, ...]) and of vectors
// ([[x, y, z], ...]). An absent field gives an empty array; a bad element fails naming it.
std::vector<ResourceStack> ReadResourceStacks(const Engine::FieldReader& fields, std::string_view key);
std::vector<Engine::Vec3> ReadVectors(const Engine::FieldReader& fields, std::string_view key);

}  // namespace Game::Entities::Settings
