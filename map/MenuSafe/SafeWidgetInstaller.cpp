/*
 * Checks the widget's nodes before calling the bind function, so a scene lacking one throws with
 * nothing bound.
 */
#include "map/MenuSafe/SafeWidgetInstaller.h"

#include "map/MenuSafe/MenuSafe.h"
#include "platform/context/InstallerRegistry.h"

namespace Game::UI::MenuSafe {

void SafeWidgetInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject& node = RequireWidget(_context, _name);
  _bind(_context, container, node);
}

}  // namespace Game::UI::MenuSafe
