/*
 * Reads the feed address from authored fields and, when the bindings are installed, creates the
 * promotion manager on an object of its own and binds that one instance in the container.
 */
#include "services/PromoServiceManager/PromoServiceManagerInstaller.h"

#include "platform/context/ContextSystem.h"
#include "platform/core/FieldReader.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "services/PromoServiceManager/PromoServiceManager.h"
#include "services/PromoServiceManager/Signals/PromoLoadedSignal.h"

namespace Game::Managers::PromoServiceManager {

PromoServiceManagerInstaller::Settings PromoServiceManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  settings.FeedAddress = fields.String("FeedAddress", settings.FeedAddress);
  return settings;
}

void PromoServiceManagerInstaller::InstallBindings(DI::Container& container) {
  // The bus is resolved right here, so it must be resolvable before this installer runs.
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::PromoLoadedSignal>();
  auto& manager = _context.Contexts.NewComponentOnNewObject<PromoServiceManager>(
      _context, "PromoServiceManager", _settings.FeedAddress, _context.Engine, _prefs);
  container.Bind<PromoServiceManager>().FromInstance(manager);
}

}  // namespace Game::Managers::PromoServiceManager
