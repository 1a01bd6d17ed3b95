#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class GameObject;
}

namespace Game::UI::MenuSafe {

// An installer of one widget of the menu's safe area: it checks that the scene has every node the
// widget needs (MenuSafe's table under the installer's name) and binds the widget's components,
// made at once, on the widget's node.
class SafeWidgetInstaller final : public DI::Installer {
 public:
  using Bind = std::function<void(Context::InstallContext& context, DI::Container& container, Engine::GameObject& node)>;
  SafeWidgetInstaller(Context::InstallContext& context, std::string name, Bind bind)
      : _context(context), _name(std::move(name)), _bind(std::move(bind)) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
  std::string _name;
  Bind _bind;
};

}  // namespace Game::UI::MenuSafe
