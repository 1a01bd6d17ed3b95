#include "frame/Cameras/LightSystem.h"

#include <algorithm>
#include <cstdint>

#include "frame/Cameras/LightSystemUpdated.h"
#include "frame/Cameras/MainCamera.h"
#include "platform/core/Engine.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace Game::Systems::LightSystem {

namespace {
// Without an authored fill the night is a plain dark blue.
constexpr uint8_t DefaultNight[4] = {10, 12, 40, 200};
}  // namespace

LightSystem::LightSystem(Engine::Engine& engine, Managers::CameraManager::MainCamera& mainCamera,
                         DI::SignalBus& signalBus, int layerMask, std::shared_ptr<const Render::Texture> nightTexture,
                         Render::Renderer* renderer)
    : _engine(engine),
      _mainCamera(mainCamera),
      _signalBus(signalBus),
      _layerMask(layerMask),
      _nightTexture(std::move(nightTexture)),
      _renderer(renderer) {}

LightSystem::~LightSystem() = default;

Render::Camera* LightSystem::RenderCamera() const { return _renderCamera.Get(); }

Render::SpriteRenderer* LightSystem::OverlaySprite() const { return _overlaySprite.Get(); }

void LightSystem::RegisterLight(Engine::Vec2 center, float radius, Engine::SceneId scene) {
  Initialize(scene);
  _currentLights.push_back({center.x, center.y, radius * radius});
  _dirty = true;
  _signalBus.Fire(LightSystemUpdated{});
}

void LightSystem::RequestInitialization(Engine::SceneId scene) { Initialize(scene); }

bool LightSystem::IsPointLighted(Engine::Vec2 point) const {
  if (_currentLights.empty()) return true;
  return std::any_of(_currentLights.begin(), _currentLights.end(), [point](const Engine::Vec3& light) {
    float dx = point.x - light.x;
    float dy = point.y - light.y;
    return light.z > dx * dx + dy * dy;
  });
}

void LightSystem::Initialize(Engine::SceneId scene) {
  if (_isInitialized) return;
  auto& world = _engine.GetWorld();
  Engine::SceneInfo* info = world.GetScene(scene);
  if (!info || !info->IsLoaded) return;

  // Made in the lights' scene, so the overlay unloads with it.
  Engine::SceneId previous = world.ActiveScene();
  world.SetActiveScene(scene);
  _isInitialized = true;
  _onGpu = _renderer && _renderer->CanMaskSprites();

  // It draws into the mask, which keeps it off the screen: it never becomes the world's camera.
  auto& cameraObject = world.Create("RenderLightCamera");
  auto& camera = cameraObject.Add<Render::Camera>();
  camera.SetCullingMask(_layerMask);
  _renderCamera = &camera;
  CopyWorldCamera();

  _overlayMaterial.MainTex = _nightTexture;
  auto night = _nightTexture;
  if (!night) night = std::make_shared<Render::Texture>(1, 1, std::vector<uint8_t>(DefaultNight, DefaultNight + 4));
  _nightSprite = Render::Sprite::FromTexture(night, Render::Sprite::PivotCenter, Render::Sprite::DefaultPixelsPerUnit);
  auto& overlayObject = world.Create("RenderOverlayLightSprite");
  auto& overlay = overlayObject.Add<Render::SpriteRenderer>();
  overlay.SetSortingOrder(OverlaySortingOrder);
  _overlaySprite = &overlay;
  Engine::Vec3 eye = cameraObject.Position();
  overlayObject.SetPosition(eye + Engine::Vec3{0, 0, 1});
  RebuildMask();
  Redraw();
  world.SetActiveScene(previous);
}

void LightSystem::CopyWorldCamera() {
  auto* camera = _renderCamera.Get();
  auto* worldCamera = _mainCamera.GetView();
  if (!camera || !worldCamera) return;
  camera->SetOrthographicSize(worldCamera->OrthographicSize());
  // The mask starts dark each frame: only the circles drawn into it are light.
  camera->SetBackgroundColor({0, 0, 0, 0});
  camera->GetGameObject().SetPosition(worldCamera->GetGameObject().Position());
}

void LightSystem::RebuildMask() {
  Engine::ScreenSize screen = _engine.Screen();
  int w = screen.Width / DownsamplingFactor;
  int h = screen.Height / DownsamplingFactor;
  // A minimised window has no pixels: no mask until it has a size again.
  if (w <= 0 || h <= 0)
    _currentRenderTexture.reset();
  else if (_onGpu)
    _currentRenderTexture = Render::Texture::RenderTarget(w, h);
  else
    _currentRenderTexture = std::make_shared<Render::Texture>(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 0));
  _overlayMaterial.MaskTex = _currentRenderTexture;
  if (auto* camera = _renderCamera.Get()) {
    camera->SetTargetTexture(_currentRenderTexture);
    // Without a mask to draw into it would be a camera like any other, and might become the world's.
    camera->SetEnabled(_currentRenderTexture != nullptr);
  }
  _dirty = true;
}

void LightSystem::Redraw() {
  _dirty = false;
  auto* overlay = _overlaySprite.Get();
  if (!overlay || !_renderCamera.Get()) return;
  if (!_currentRenderTexture) {
    overlay->SetSprite(nullptr);
    overlay->SetMask(nullptr);
    return;
  }
  if (!_onGpu) {
    RedrawOnCpu();
    return;
  }
  // The renderer does the rest every frame: the light camera fills the mask, the mask cuts the fill.
  overlay->SetSprite(_nightSprite);
  overlay->SetMask(_currentRenderTexture);
  CoverScreen();
}

void LightSystem::RedrawOnCpu() {
  auto* overlay = _overlaySprite.Get();
  auto* camera = _renderCamera.Get();
  const int w = _currentRenderTexture->Width();
  const int h = _currentRenderTexture->Height();
  Engine::ScreenSize screen = _engine.Screen();

  // The mask: white where the render camera sees a light circle.
  std::vector<uint8_t> mask(size_t(w) * h * 4, 0);
  std::vector<uint8_t> fill(size_t(w) * h * 4, 0);
  const Render::Texture& night = *_nightSprite->GetTexture();
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // Texture rows run from the top, screen rows from the bottom.
      Engine::Vec2 screenPoint{screen.Width * (i + 0.5f) / w, screen.Height * (1 - (j + 0.5f) / h)};
      Engine::Vec2 at = camera->ScreenToWorld(screenPoint, screen).XY();
      bool lit = std::any_of(_currentLights.begin(), _currentLights.end(), [at](const Engine::Vec3& light) {
        float dx = at.x - light.x;
        float dy = at.y - light.y;
        return light.z > dx * dx + dy * dy;
      });
      size_t p = (size_t(j) * w + i) * 4;
      if (lit) std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(p), 4, uint8_t{255});
      // What the GPU path composes: the night fill, except where the mask shows light.
      int nx = std::min(night.Width() - 1, i * night.Width() / w);
      int ny = std::min(night.Height() - 1, j * night.Height() / h);
      const uint8_t* texel = &night.Pixels()[(size_t(ny) * night.Width() + nx) * 4];
      std::copy_n(texel, 3, fill.begin() + static_cast<std::ptrdiff_t>(p));
      fill[p + 3] = lit ? 0 : texel[3];
    }
  }
  _currentRenderTexture = std::make_shared<Render::Texture>(w, h, std::move(mask));
  _overlayMaterial.MaskTex = _currentRenderTexture;
  camera->SetTargetTexture(_currentRenderTexture);
  auto drawn = std::make_shared<Render::Texture>(w, h, std::move(fill));
  overlay->SetMask(nullptr);
  overlay->SetSprite(Render::Sprite::FromTexture(drawn, Render::Sprite::PivotCenter, Render::Sprite::DefaultPixelsPerUnit));
  CoverScreen();
}

void LightSystem::CoverScreen() {
  auto* overlay = _overlaySprite.Get();
  auto* camera = _renderCamera.Get();
  if (!overlay || !camera || !overlay->GetSprite()) return;
  Engine::ScreenSize screen = _engine.Screen();
  if (screen.Width <= 0 || screen.Height <= 0) return;
  float s = camera->OrthographicSize();
  Engine::Vec2 bounds = overlay->GetSprite()->Size();
  float w = static_cast<float>(screen.Width);
  float h = static_cast<float>(screen.Height);
  overlay->GetGameObject().SetLocalScale({2 * s / h * w / bounds.x, 2 * s / bounds.y, 1});
}

void LightSystem::LateTick() {
  if (!_isInitialized) return;
  Engine::ScreenSize screen = _engine.Screen();
  if (screen.Width != _screenWidth || screen.Height != _screenHeight) {
    _screenWidth = screen.Width;
    _screenHeight = screen.Height;
    RebuildMask();
    CopyWorldCamera();
  }
  if (_dirty) Redraw();
}

void LightSystem::Dispose() {
  if (!_isInitialized) return;
  _currentRenderTexture.reset();
  _overlayMaterial.MaskTex.reset();
  // The camera and the overlay hold the mask too, and may outlive the scope for a frame.
  if (auto* camera = _renderCamera.Get()) {
    camera->SetTargetTexture(nullptr);
    camera->SetEnabled(false);
  }
  if (auto* overlay = _overlaySprite.Get()) {
    overlay->SetMask(nullptr);
    overlay->SetSprite(nullptr);
  }
}

}  // namespace Game::Systems::LightSystem
