#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/di/IDisposable.h"
#include "platform/di/ILateTickable.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Engine;
}
namespace Render {
class Camera;
class Renderer;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace Render
namespace Game::Managers::CameraManager {
class MainCamera;
}

namespace Game::Systems::LightSystem {

// The night overlay: a dark fill over the world, cut open by light circles, and the lit test that
// objects use for availability. A level without lights never gets an overlay and every point is
// lit. Lights are only added; one switched on again counts twice, which the test does not mind.
//
// The light mask is a quarter of the screen in each direction. Where the renderer can mask sprites
// (render targets and the erasing blend), the light camera draws the light layer's sprites into the
// mask every frame and the overlay is the night fill cut by that mask, composed on the GPU. Without
// such a renderer (SDL's software renderer, or none at all) the mask is rasterised here from the
// registered circles and the night fill is cut on the CPU into the overlay sprite's own texture,
// again whenever the lights or the screen change.
class LightSystem final : public DI::ILateTickable, public DI::IDisposable {
 public:
  static constexpr int DownsamplingFactor = 4;
  static constexpr const char* ShaderName = "Sprites/LightShader";
  // The overlay covers every world sprite.
  static constexpr int OverlaySortingOrder = 32767;

  // The parameters of the overlay's material, as the shader names them.
  struct OverlayMaterial {
    std::string Shader = ShaderName;
    std::shared_ptr<const Render::Texture> MainTex;  // "_MainTex": the night fill
    std::shared_ptr<const Render::Texture> MaskTex;  // "_MaskTex": the light mask
  };

  // `layerMask`: the drawing layers of the light circles; `nightTexture`: the fill (may be none: a
  // plain dark fill); `renderer`: the one that draws the frame, when there is one (it must outlive
  // this), for the GPU overlay.
  LightSystem(Engine::Engine& engine, Managers::CameraManager::MainCamera& mainCamera, DI::SignalBus& signalBus,
              int layerMask, std::shared_ptr<const Render::Texture> nightTexture, Render::Renderer* renderer = nullptr);
  ~LightSystem() override;

  // Initialises the overlay in `scene` if not done yet, adds the light, fires LightSystemUpdated.
  void RegisterLight(Engine::Vec2 center, float radius, Engine::SceneId scene);
  void RequestInitialization(Engine::SceneId scene);
  // True with no light at all, or inside some light (a point on the rim is not).
  bool IsPointLighted(Engine::Vec2 point) const;

  // Once initialised: a new mask when the screen size changed, and a fresh overlay when the
  // lights, the screen or the camera moved.
  void LateTick() override;
  // Releases the mask.
  void Dispose() override;

  bool IsInitialized() const { return _isInitialized; }
  // Whether the overlay is composed by the renderer (decided when the overlay is made).
  bool IsComposedOnGpu() const { return _onGpu; }
  // x, y of each light's centre and z = its radius squared, in registration order.
  const std::vector<Engine::Vec3>& CurrentLights() const { return _currentLights; }
  int LayerMask() const { return _layerMask; }
  const OverlayMaterial& Material() const { return _overlayMaterial; }
  // The current mask; none before initialisation, after Dispose, or while the screen has no size.
  // A render target on the GPU path, rasterised pixels otherwise.
  const std::shared_ptr<const Render::Texture>& LightMask() const { return _currentRenderTexture; }
  Render::Camera* RenderCamera() const;
  Render::SpriteRenderer* OverlaySprite() const;

 private:
  void Initialize(Engine::SceneId scene);
  void RebuildMask();
  void Redraw();
  void RedrawOnCpu();
  void CoverScreen();
  void CopyWorldCamera();

  Engine::Engine& _engine;
  Managers::CameraManager::MainCamera& _mainCamera;
  DI::SignalBus& _signalBus;
  std::vector<Engine::Vec3> _currentLights;
  bool _isInitialized = false;
  int _layerMask;
  std::shared_ptr<const Render::Texture> _nightTexture;
  Render::Renderer* _renderer;
  bool _onGpu = false;
  std::shared_ptr<const Render::Sprite> _nightSprite;
  std::shared_ptr<const Render::Texture> _currentRenderTexture;
  Engine::Handle<Render::Camera> _renderCamera;
  OverlayMaterial _overlayMaterial;
  Engine::Handle<Render::SpriteRenderer> _overlaySprite;
  int _screenWidth = 0;
  int _screenHeight = 0;
  // The CPU overlay is out of date.
  bool _dirty = true;
};

}  // namespace Game::Systems::LightSystem
