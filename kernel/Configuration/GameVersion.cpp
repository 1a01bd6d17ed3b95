#include "kernel/Configuration/GameVersion.h"

namespace Game::Configuration {

std::string GameVersion::ShortVersion() const {
  const size_t lastDot = Version.rfind('.');
  return lastDot == std::string::npos ? std::string() : Version.substr(0, lastDot);
}

std::string GameVersion::TypedVersion() const {
  switch (VersionType) {
    case GameVersionType::Prod: return ShortVersion();
    case GameVersionType::Stage: return Version + "S";
    case GameVersionType::QA:
    default: return Version;
  }
}

}  // namespace Game::Configuration
