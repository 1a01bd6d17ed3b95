#pragma once
#include <string>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class GameObject;
}

namespace Game::UI {

// Puts the time display on the game canvas's "VerticalScalarCanvas/Safe/TimeDisplay" node: the
// display (also as IUITimeDisplay) and its arrow at once, the bar, the text and the three star
// markers on their children when first asked for. Run by UIGameCanvasInstaller.
class UITimeDisplayInstaller final : public DI::Installer {
 public:
  UITimeDisplayInstaller(Context::InstallContext& context, Engine::GameObject& canvas, std::string templateName)
      : _context(context), _canvas(canvas), _templateName(std::move(templateName)) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
  Engine::GameObject& _canvas;
  std::string _templateName;
};

}  // namespace Game::UI
