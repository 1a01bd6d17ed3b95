#pragma once
#include <cstdint>
#include <string>

namespace Game::Effects {

// The colour and the line width of an object's outline; together they name the outline sprite.
// The outline effect takes both as its own.
enum class EOutlineType : int32_t { Red = 0, Green = 1, Gold = 2 };
enum class EOutlineThickness : int32_t { Thin = 0, Fat = 1, Middle = 2 };

// The enumeration names ("Gold", "Thin"); the number for a value outside them.
std::string ToString(EOutlineType type);
std::string ToString(EOutlineThickness thickness);

}  // namespace Game::Effects
