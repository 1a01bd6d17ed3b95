#pragma once
#include <string>
#include <string_view>

namespace Engine {
class IPackagedData;
}

namespace Game::Helpers {

// Paths into the data packaged with the game.
class PathHelper {
 public:
  // The packaged data's folder + "/" + `path`.
  static std::string GetPath(const Engine::IPackagedData& packaged, std::string_view path);
};

}  // namespace Game::Helpers
