/*
 * Fills the version record from its authored fields through the generic field-table reader.
 */
#include "frame/Configuration/VersionManagerInstaller.h"

#include "platform/core/FieldTable.h"

namespace Game::Configuration {

GameVersion VersionManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<GameVersion>(fields);
}

}  // namespace Game::Configuration
