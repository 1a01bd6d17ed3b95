#pragma once
#include <string_view>

#include "kernel/GameManager/EGameDifficulty.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/LevelSettingsManager/ELevelType.h"
#include "services/SaveManager/SaveClasses.h"

namespace Game::Managers::SaveManager {

// The .NET class an enumeration is stored as. A table holds an enumeration value as an object of
// that class (member "value__"), never as a bare number: a number would read back as an int and the
// accessor would give its default. Specialise for each enumeration a table holds.
template <typename E>
struct SaveEnum;

template <>
struct SaveEnum<LevelSettingsManager::ELevelType> {
  static constexpr std::string_view ClassName = SaveClasses::ELevelType;
};
template <>
struct SaveEnum<GameManager::EGameDifficulty> {
  static constexpr std::string_view ClassName = SaveClasses::EGameDifficulty;
};
template <>
struct SaveEnum<GameManager::GameState> {
  static constexpr std::string_view ClassName = SaveClasses::GameState;
};

}  // namespace Game::Managers::SaveManager
