#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Render {
class IImageDecoder;
}

namespace Game::UserSettings {

// Binds ScreenSettings, one shared instance, applied at start. The screen device is the scope's
// IScreenDevice when one is bound (the window's), else one that only remembers.
class ScreenSettingsInsteller final : public DI::Installer {
 public:
  ScreenSettingsInsteller(Context::InstallContext& context, const Render::IImageDecoder& decoder)
      : _context(context), _decoder(decoder) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
  const Render::IImageDecoder& _decoder;
};

}  // namespace Game::UserSettings
