/*
 * Reads the authored link into a StorePage and binds that record as a ready value, so no factory
 * is needed.
 */
#include "frame/Configuration/StorePageInstaller.h"

#include "platform/core/FieldReader.h"
#include "platform/di/Container.h"

namespace Game::Configuration {

StorePage StorePageInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return StorePage{fields.String("StorePage")};
}

void StorePageInstaller::InstallBindings(DI::Container& container) { container.Bind<StorePage>().FromValue(_page); }

}  // namespace Game::Configuration
