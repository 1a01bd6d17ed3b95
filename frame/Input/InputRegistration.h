#pragma once

namespace Engine {
class ComponentRegistry;
}
namespace Context {
class InstallerRegistry;
}

namespace Game {

struct FramePlatform;

// Makes the input, gamepad, camera, light and screen-setting components and installers available
// to scene data, by name. Call once, after the platform's own registrations (the colliders of
// Physics2D::RegisterComponents among them) and after RegisterFrame.
//
// Components: "InputProxy" {Target: ref}; "CameraView"; "VisionComponent" {Radius, ScaleFactor,
// ActiveOnStart}; "VirtualLayerComponent" {_layer: "Layer0".."Layer10"}.
// Installers: "CameraManagerInstaller" {MainCamera, InterfaceCamera: templates};
// "InputManagerInstaller" {RaycastRadius, RaycastDropRadius}; "ControllSettingsInstraller";
// "GamepadInputManagerInstaller" {chooseInactiveObjects}; "LightSystemInstaller" {LayerName,
// FillTexture}; "ScreenSettingsInsteller".
void RegisterInput(const FramePlatform& platform, Engine::ComponentRegistry& components,
                   Context::InstallerRegistry& installers);

}  // namespace Game
