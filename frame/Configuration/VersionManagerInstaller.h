#pragma once
#include "frame/Configuration/GameBuildType.h"
#include "frame/Configuration/GameVersionType.h"

#include <string>

namespace Game::Configuration {

// Holds the authored version record that is shared with everyone who shows or compares the
// version; the binding itself comes with the container.
class VersionManagerInstaller {
 public:
  struct GameVersion {
    // Numbers separated by dots, e.g. "2.0.15".
    std::string Version;
    GameVersionType VersionType = GameVersionType::QA;
    GameBuildType BuildType = GameBuildType::Dalvo;

    // Version without its last dot-separated part ("1.2.3" -> "1.2"; no dot -> "").
    std::string ShortVersion() const;
    // QA: Version; Prod: ShortVersion; Stage: Version + "S"; any other type: Version.
    std::string TypedVersion() const;
  };
};

}  // namespace Game::Configuration
