#include "services/Analytics/SocialKitInitializer.h"

#include "platform/core/Log.h"
#include "services/Analytics/Systems/SocialKit.h"

namespace Game::Analytics {

void SocialKitInitializer::Initialize() {
  if (_kit.IsInitialized()) {
    _kit.ActivateApp();
    return;
  }
  // The kit never hides the game, so there is nothing to do when it would.
  _kit.Init([this] { OnInitComplete(); }, [](bool) {});
}

void SocialKitInitializer::OnInitComplete() {
  if (_kit.IsInitialized()) _kit.ActivateApp();
  else _log.Error("Failed to initialize the social kit");
}

}  // namespace Game::Analytics
