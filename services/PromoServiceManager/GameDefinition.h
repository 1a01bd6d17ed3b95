#pragma once
#include <memory>
#include <string>

namespace Render {
class Texture;
}

namespace Game::Managers::PromoServiceManager {

// One game of the promotion feed, with its picture once it has been loaded.
struct GameDefinition {
  std::string jpegUrl;
  std::string pngUrl;
  // The address the link button opens.
  std::string link;
  std::string name;
  std::shared_ptr<const Render::Texture> loadedTexture;
};

}  // namespace Game::Managers::PromoServiceManager
