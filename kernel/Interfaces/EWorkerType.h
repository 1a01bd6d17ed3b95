#pragma once
#include <cstdint>
#include <string>

namespace Game::Entities::Enums {

// Which kind of worker an object calls for and a building makes.
enum class EWorkerType : int32_t {
  Worker = 0,
  MainHero = 1,
  MainHeroZarozido = 2,
  DinosaurHungry = 3,
  Player = 4,
  DroppableWorker = 5,
  Cloud = 6,
  Villager = 7,
  Zarozido = 8,
};

// The enumeration name ("MainHero"); the number for a value outside it.
std::string ToString(EWorkerType type);

}  // namespace Game::Entities::Enums
