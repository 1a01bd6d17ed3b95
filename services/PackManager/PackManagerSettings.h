#pragma once
#include <string>

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Managers::PackManager {

// The pack installer's authored record.
struct PackManagerSettings {
  // The content server's base address, ending with "/".
  std::string UrlPackServer;
  int CountPack = 4;
  int LengthPack = 30;
  // Authored under the members' names.
  static const Engine::FieldTable<PackManagerSettings>& Fields();
};

}  // namespace Game::Managers::PackManager
