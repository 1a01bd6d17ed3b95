#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/Interfaces/EHandleType.h"
#include "kernel/Interfaces/EInteractionType.h"
#include "kernel/Interfaces/EWorkerType.h"
#include "kernel/Interfaces/ResourceStack.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// The numbers of one object stage: what a task on it takes from the stock, what finishing it gives,
// how long the work lasts and with which animation, how many workers of which kind it needs, how the
// order is given, and the spell-point stars it leaves. An asset of its own
// ("content/balance/<family>.<name>.json"), shared read-only by every state that names it.
struct BalanceSettings {
  std::vector<ResourceStack> Cost;
  // The one extra number of the state's family (a cooldown or restore time, a number of taps, the
  // work factor of additional workers).
  float FloatParam0 = 0;
  std::vector<ResourceStack> Give;
  float InteractionTime = 0;
  Enums::EInteractionType InteractionType = Enums::EInteractionType::Gathering;
  int32_t WorkerCount = 0;
  Enums::EWorkerType WorkerType = Enums::EWorkerType::Worker;
  Enums::EHandleType HandleType = Enums::EHandleType::Tap;
  int32_t BonusPoints = 0;
  // The asset's name ("obstacles.fogtorch"), from its file; the part before the first dot names the
  // family ("buildings" for buildings).
  std::string Name;

  // Every field by its name above, enumerations by name. Refused: a negative interaction time,
  // worker count, bonus points or stack count.
  static const Engine::FieldTable<BalanceSettings>& Fields();
};

// Reads an asset named `name`; throws Engine::SceneDataError opening with `where` and naming the field.
BalanceSettings ReadBalanceSettings(const nlohmann::json& asset, std::string name, const std::string& where);

}  // namespace Game::Entities::Settings
