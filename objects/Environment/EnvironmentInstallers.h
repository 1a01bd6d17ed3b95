#pragma once
#include "platform/core/Math.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}
namespace Tween {
class TweenSystem;
}

// The installers of the decorations' own scopes. Each binds the decoration on its object (as itself
// and its interfaces) and, for it alone, what it finds below it. A decoration its installer cannot
// build is reported with its object's path and left out; the level goes on.
namespace Game::Entities::Environment {

// Binds the object's map entity (a wave, a reviving plant, or any entity that needs nothing else).
class MapEntityInstaller final : public DI::Installer {
 public:
  MapEntityInstaller(Context::InstallContext& context, Tween::TweenSystem& tweens) : _context(context), _tweens(tweens) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

// The animator below the object, for the bubble only, and the bubble.
class BubbleInstaller final : public DI::Installer {
 public:
  explicit BubbleInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

// The sprite renderer below the object, for the plant only, and the plant.
class PlantInstaller final : public DI::Installer {
 public:
  explicit PlantInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

// The sprite renderer below the object and the screen, for the portal zone only, and the portal
// zone; one whose Timer is 0 or less is left out.
class PortalZoneInstaller final : public DI::Installer {
 public:
  explicit PortalZoneInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

// The sprite renderer and the skeletal animation below the object, for the pterodactyl only, and
// the pterodactyl.
class PterodactylInstaller final : public DI::Installer {
 public:
  explicit PterodactylInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

// Binds nothing: with IsFog, the skeletal figures below the object get a copy of their material
// tinted TintColor (a material that cannot take the tint is left alone).
class FogSkeletalMaterial final : public DI::Installer {
 public:
  struct Settings {
    bool IsFog = false;
    Engine::Color TintColor{0.8f, 0.85f, 1, 1};
  };
  static Settings ReadSettings(const Engine::FieldReader& fields);
  FogSkeletalMaterial(Settings settings, Context::InstallContext& context) : _settings(settings), _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Entities::Environment
