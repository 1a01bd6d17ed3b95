#pragma once
#include "platform/di/Container.h"

namespace Game::UI::Windows {

// A window authored into a canvas template is injected when the canvas is made, while its scope is
// still being installed: it joins the scope so that its Initialize runs with the scope's, once
// everything the scope binds is there. Made into a scope that is already up, it initialises at once.
template <typename TWindow>
void InitializeWithScope(DI::Container& scope, TWindow& window) {
  if (scope.IsInitialized()) {
    window.Initialize();
    return;
  }
  scope.Bind<TWindow>().FromInstance(window);
}

}  // namespace Game::UI::Windows
