#pragma once
#include "platform/core/SceneData.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
class GameObject;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}

namespace Game::Managers::CameraManager {

// The world and interface cameras, each made from its authored template (which carries a Camera
// and a CameraView), their sizing by aspect ratio, and the shake signal.
class CameraManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab MainCameraTemplate;
    Engine::Prefab InterfaceCameraTemplate;
    static const Engine::FieldTable<Settings>& Fields();
  };

  CameraManagerInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _tweens(tweens) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "MainCamera" and "InterfaceCamera", both template references.
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::Managers::CameraManager
