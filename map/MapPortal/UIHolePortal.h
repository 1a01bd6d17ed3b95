#pragma once
#include <memory>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {
template <typename T>
class FieldTable;
}
namespace Render {
class Material;
}
namespace UI {
class Image;
class RectTransform;
}  // namespace UI
namespace Game::Managers::CameraManager {
class MainCamera;
}

namespace Game::UI::MapPortal {

// The hole that grows in a dark layer over the map while a portal opens, centred on this object.
// The image draws with its own copy of its material, whose hole it sizes each frame; the object is
// destroyed once the hole has grown for `Timer` seconds.
class UIHolePortal final : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr float HeightPerWidth = 1.25f;

  // Seconds the hole grows.
  float Timer = 1;
  // The hole's width at the end, in the material's units.
  float Decrement = 0.45f;
  static const Engine::FieldTable<UIHolePortal>& Fields();

  void Construct(DI::Resolver& resolver) override;
  // The camera is kept for the hole's life; nothing asks it.
  void Construct(Managers::CameraManager::MainCamera* mainCamera);
  void EffectStart();
  void Update() override;

  bool IsStarted() const { return _isStart; }
  const std::shared_ptr<Render::Material>& Material() const { return _material; }

 private:
  void PlaceHole();

  ::UI::Image* _image = nullptr;
  ::UI::RectTransform* _rectTransform = nullptr;
  std::shared_ptr<Render::Material> _material;
  Managers::CameraManager::MainCamera* _mainCamera = nullptr;
  bool _isStart = false;
  float _timeout = 0;
};

}  // namespace Game::UI::MapPortal
