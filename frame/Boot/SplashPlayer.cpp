/*
 * Shows the packaged pictures one after another on the scene object named "splash", then asks the
 * game manager for the menu state. OnCreated collects the file names, and OnStart launches Play, a
 * routine hosted by this component. For each file Play decodes a sprite, puts it on the image at
 * zero alpha, and starts a fade in and later a fade out. The waits between them set the pace, as
 * the routine does not wait for the tweens themselves.
 */
#include "frame/Boot/SplashPlayer.h"

#include "kernel/GameManager/IGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"

namespace Game::Boot {

namespace {

float AlphaOf(::UI::Image& image) { return image.GetColor().a; }

void SetAlpha(::UI::Image& image, float alpha) {
  Engine::Color color = image.GetColor();
  color.a = alpha;
  image.SetColor(color);
}

}  // namespace

void SplashPlayer::Construct(DI::Resolver& resolver) {
  _gameManager = &resolver.Resolve<Managers::GameManager::IGameManager>();
  // The interface pointer alone cannot tell when its object is destroyed, so the same object is
  // also held through a handle. A manager that is not a component leaves the handle empty, and
  // Play then skips the state change.
  _gameManagerObject = dynamic_cast<Engine::Component*>(_gameManager);
}

// Must run before Play, which iterates this list across its waits; do not change the list while
// the slideshow runs.
void SplashPlayer::OnCreated() { files = _data.List(Folder, "*.png"); }

void SplashPlayer::OnStart() { GetWorld().Routines().Start(Play(), this); }

std::optional<std::vector<uint8_t>> SplashPlayer::LoadBytes(const std::string& path) const {
  return _data.ReadBytes(path);
}

std::shared_ptr<Render::Texture> SplashPlayer::LoadTexturePNG(const std::string& path, bool isRepeat) {
  auto bytes = LoadBytes(path);
  if (!bytes) {
    GetWorld().Log().ErrorF("Splash picture {0} is not in the packaged data", path);
    return nullptr;
  }
  // The 1 by 1 size is only a start; LoadImage fills the texture from the PNG bytes.
  auto texture = std::make_shared<Render::Texture>(1, 1, isRepeat ? Render::WrapMode::Repeat : Render::WrapMode::Clamp);
  std::string error;
  if (!texture->LoadImage(_decoder, *bytes, &error)) {
    GetWorld().Log().ErrorF("Splash picture {0} could not be read: {1}", path, error);
    return nullptr;
  }
  return texture;
}

std::shared_ptr<const Render::Sprite> SplashPlayer::GetSprite(const std::string& filename) {
  auto texture = LoadTexturePNG(std::string(Folder) + "/" + filename, true);
  if (!texture) return nullptr;
  return Render::Sprite::FromTexture(texture, Render::Sprite::PivotLowerLeft, Render::Sprite::DefaultPixelsPerUnit);
}

Engine::Routine SplashPlayer::Play() {
  for (const auto& file : files) {
    auto sprite = GetSprite(file);
    Engine::GameObject* target = GetWorld().FindByName("splash");
    ::UI::Image* image = target ? target->Get<::UI::Image>() : nullptr;
    // A picture that cannot be shown is skipped without waiting. An unreadable file was already
    // logged while loading, so only the missing image is reported here.
    if (!sprite || !image) {
      if (!image) GetWorld().Log().Error("The splash screen has no object \"splash\" with an Image");
      continue;
    }
    // The image may be destroyed during the waits below, so it is looked up through this handle
    // after each one.
    Engine::Handle<::UI::Image> picture(image);
    image->SetSprite(sprite);
    image->SetColor(Engine::Color::White());
    image->SetPreserveAspect(true);
    // White above has full alpha; without this the picture would show at full strength before its
    // fade in.
    SetAlpha(*image, 0);
    co_await Engine::NextFrame{};
    if (auto* shown = picture.Get()) Tween::ToFloat(_tweens, *shown, &AlphaOf, &SetAlpha, 1.0f, FadeSeconds);
    // The fade in takes the first of these 3 seconds, leaving 2 at full alpha; the fade out then
    // fills the 1 second wait after it.
    co_await Engine::Seconds{ShowSeconds};
    if (auto* shown = picture.Get()) Tween::ToFloat(_tweens, *shown, &AlphaOf, &SetAlpha, 0.0f, FadeSeconds);
    co_await Engine::Seconds{HideSeconds};
  }
  // Also reached when there are no pictures or all were skipped, so the menu still comes up.
  if (_gameManager && _gameManagerObject) _gameManager->ChangeState(Managers::GameManager::GameState::Menu);
  co_await Engine::NextFrame{};
}

}  // namespace Game::Boot
