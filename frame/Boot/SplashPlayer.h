#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {
class IPackagedData;
}
namespace Render {
class IImageDecoder;
class Sprite;
class Texture;
}  // namespace Render
namespace Tween {
class TweenSystem;
}
namespace Game::Managers::GameManager {
class IGameManager;
}

namespace Game::Boot {

// The splash slideshow: every packaged "splash/*.png" in turn, faded in over 1 s, held, faded out
// over 1 s, 4 s a picture; then the menu.
class SplashPlayer final : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr const char* Folder = "splash";
  static constexpr float FadeSeconds = 1;
  static constexpr float ShowSeconds = 3;  // includes the fade in
  static constexpr float HideSeconds = 1;  // includes the fade out

  SplashPlayer(const Engine::IPackagedData& data, const Render::IImageDecoder& decoder, Tween::TweenSystem& tweens)
      : _data(data), _decoder(decoder), _tweens(tweens) {}

  // The packaged file names found at creation, in listing order.
  std::vector<std::string> files;

  void Construct(DI::Resolver& resolver) override;
  void OnCreated() override;
  void OnStart() override;

  // A sprite of the whole picture "splash/<filename>", pivot at the lower-left corner, 100 pixels a
  // unit; none (logged) when it cannot be read.
  std::shared_ptr<const Render::Sprite> GetSprite(const std::string& filename);
  // The packaged PNG as a 32-bit texture without mipmaps, repeating or clamped; none when unreadable.
  std::shared_ptr<Render::Texture> LoadTexturePNG(const std::string& path, bool isRepeat);
  std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path) const;

 private:
  Engine::Routine Play();

  const Engine::IPackagedData& _data;
  const Render::IImageDecoder& _decoder;
  Tween::TweenSystem& _tweens;
  // The game manager lives on its own object; the handle notices when that object is gone.
  Engine::Handle<Engine::Component> _gameManagerObject;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
};

}  // namespace Game::Boot
