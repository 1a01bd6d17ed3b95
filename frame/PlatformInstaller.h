#pragma once
#include "frame/Cameras/IScreenDevice.h"
#include "platform/di/Container.h"
#include "platform/core/LinkOpener.h"
#include "platform/di/Installer.h"
#include "platform/gamepad/IGamepadSource.h"
#include "platform/net/IHttp.h"
#include "platform/net/IUdp.h"
#include "platform/render/IImageDecoder.h"
#include "platform/render/Renderer.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/storage/Files.h"
#include "platform/storage/IDiskSpace.h"

namespace Game {

// What the program owns and lends to the game: its devices, the network, the disk. Each one that
// is given is bound; a service that needs one that is not fails when it is resolved.
struct PlatformDevices {
  ::Gamepad::IGamepadSource& Gamepads;
  ::Net::IHttp* Http = nullptr;
  ::Net::IUdp* Udp = nullptr;
  ::Storage::IDiskSpace* Disk = nullptr;
  // The persistent data folder (downloaded packs, remote patches).
  ::Storage::Files* PersistentFiles = nullptr;
  // None: the screen settings bind one that only remembers, and the screen's sleep is left alone.
  UserSettings::IScreenDevice* Screen = nullptr;
  // What draws the frame; without it the night overlay is cut on the CPU.
  ::Render::Renderer* Renderer = nullptr;
  // What reads the pictures of the common bundle's atlases.
  ::Render::IImageDecoder* ImageDecoder = nullptr;
  // Where the skeletal views find their skeletons; the common bundle becomes its source.
  ::Skeleton::SkeletonLibrary* Skeletons = nullptr;
  // What hands web links (the store page) to the system's browser.
  ::Engine::LinkOpener* Links = nullptr;
};

// Binds what the program owns into the application scope, before the other installers.
class PlatformInstaller final : public DI::Installer {
 public:
  explicit PlatformInstaller(PlatformDevices devices) : _devices(devices) {}
  void InstallBindings(DI::Container& container) override {
    container.Bind<::Gamepad::IGamepadSource>().FromInstance(_devices.Gamepads);
    if (_devices.Http) container.Bind<::Net::IHttp>().FromInstance(*_devices.Http);
    if (_devices.Udp) container.Bind<::Net::IUdp>().FromInstance(*_devices.Udp);
    if (_devices.Disk) container.Bind<::Storage::IDiskSpace>().FromInstance(*_devices.Disk);
    if (_devices.PersistentFiles) container.Bind<::Storage::Files>().FromInstance(*_devices.PersistentFiles);
    if (_devices.Screen) container.Bind<UserSettings::IScreenDevice>().FromInstance(*_devices.Screen);
    if (_devices.Screen) container.Bind<Interfaces::IScreenSleep>().FromInstance(*_devices.Screen);
    if (_devices.Renderer) container.Bind<::Render::Renderer>().FromInstance(*_devices.Renderer);
    if (_devices.ImageDecoder) container.Bind<::Render::IImageDecoder>().FromInstance(*_devices.ImageDecoder);
    if (_devices.Skeletons) container.Bind<::Skeleton::SkeletonLibrary>().FromInstance(*_devices.Skeletons);
    if (_devices.Links) container.Bind<::Engine::LinkOpener>().FromInstance(*_devices.Links);
  }

 private:
  PlatformDevices _devices;
};

}  // namespace Game
