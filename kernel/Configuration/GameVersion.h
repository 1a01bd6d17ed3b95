#pragma once
#include <string>

#include "kernel/Configuration/GameBuildType.h"
#include "kernel/Configuration/GameVersionType.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Configuration {

// The authored version record, shared with everyone who shows or compares the version.
struct GameVersion {
  // Numbers separated by dots, e.g. "2.0.15".
  std::string Version;
  GameVersionType VersionType = GameVersionType::QA;
  GameBuildType BuildType = GameBuildType::Dalvo;

  // Version without its last dot-separated part ("1.2.3" -> "1.2"; no dot -> "").
  std::string ShortVersion() const;
  // QA: Version; Prod: ShortVersion; Stage: Version + "S"; any other type: Version.
  std::string TypedVersion() const;

  // Authored as "Version", "VersionType" (QA, Prod, Stage) and "BuildType" (Dalvo, Yurn, Tarnu, Bixo, All).
  static const Engine::FieldTable<GameVersion>& Fields();
};

}  // namespace Game::Configuration
