/*
 * Binds each part of the time display to its own node under the canvas. Nodes are looked up by
 * path as the bindings are made, so the hierarchy has to exist before InstallBindings runs.
 */
#include "hud/UITimeDisplay/UITimeDisplayInstaller.h"

#include "hud/Canvases/CanvasPaths.h"
#include "hud/UITimeDisplay/UITimeDisplay.h"
#include "hud/UITimeDisplay/UITimeParts.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/di/Container.h"

namespace Game::UI {

void UITimeDisplayInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject& display = RequireNode(_canvas, "VerticalScalarCanvas/Safe/TimeDisplay", _templateName);
  auto node = [&](const char* child) -> Engine::GameObject& {
    return RequireNode(_canvas, std::string("VerticalScalarCanvas/Safe/TimeDisplay/") + child, _templateName);
  };
  Context::ContextSystem& contexts = _context.Contexts;
  // NonLazy creates the display without anyone asking for it. Its Construct then resolves the bar,
  // the text and the markers, which is what brings those lazy bindings to life.
  Context::BindNewComponentOn<UITimeDisplay, IUITimeDisplay>(contexts, container, display).AsSingle().NonLazy();
  Context::BindNewComponentOn<UITimeProgressBar>(contexts, container, node("ProgressBar")).AsSingle();
  Context::BindNewComponentOn<UITimer>(contexts, container, node("Timer")).AsSingle();
  Context::BindNewComponentOn<UIArrow>(contexts, container, node("Arrow")).AsSingle().NonLazy();
  Context::BindNewComponentOn<UITimeGoldStarIcon>(contexts, container, node("GoldStar")).AsSingle();
  Context::BindNewComponentOn<UITimeSilverStarIcon>(contexts, container, node("SilverStar")).AsSingle();
  Context::BindNewComponentOn<UITimeBronzeStarIcon>(contexts, container, node("BronzeStar")).AsSingle();
  // The returned nodes are dropped on purpose: the calls only require that both pictures exist,
  // because UITimeStarIcon::Show silently skips a picture it did not find.
  for (const char* star : {"GoldStar", "SilverStar", "BronzeStar"}) {
    node((std::string(star) + "/Enable").c_str());
    node((std::string(star) + "/Disable").c_str());
  }
}

}  // namespace Game::UI
