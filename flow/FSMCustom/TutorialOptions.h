#pragma once
#include <any>
#include <vector>

namespace Game::FSMCustom {

// The slots of the options array, each a pointer to the service (null when the level has none).
enum TutorialOption : int {
  WindowManagerSlot = 0,       // UI::Windows::IWindowManager
  GoalDisplaySlot = 1,         // UI::UIGoalDisplay::UIGoalDisplay
  ResourceDisplaySlot = 2,     // UI::UIResourceDisplay::UIResourceDisplay
  SignalBusSlot = 3,           // DI::SignalBus
  WorkerManagerSlot = 4,       // Managers::WorkerManager::WorkerManager
  TaskManagerSlot = 5,         // Managers::TaskManager::TaskManager
  BonusManagerSlot = 6,        // Managers::BonusManager::BonusManager
  ContainerSlot = 7,           // DI::Container (the level's)
  ResourceManagerSlot = 8,     // Managers::ResourceManager::ResourceManager
  SpellBarSlot = 9,            // UI::UISpellBar::UISpellBar
  GameVersionSlot = 10,        // Configuration::GameVersion
  SaveManagerSlot = 11,        // Managers::SaveManager::ISaveManager
  TutorialOptionCount = 12
};

// The service of a slot as T, or null when the slot is empty or holds something else.
template <typename T>
T* OptionOf(const std::vector<std::any>& args, int slot) {
  if (slot < 0 || slot >= static_cast<int>(args.size())) return nullptr;
  if (auto* value = std::any_cast<T*>(&args[slot])) return *value;
  return nullptr;
}

}  // namespace Game::FSMCustom
