#pragma once
#include <string>

#include "app/content_builder/ContentBuild/BuildManagerSettings.h"

namespace Game::ContentBuild {

// Reads a build's settings from the text form the editor writes for a settings asset: lines of two
// spaces, a key, ": " and a value.
class BuildManagerSettingsParser {
 public:
  // The settings in `assetFolder` + "/" + `fileName`; the defaults when the file does not exist.
  // A key that is missing or whose value does not parse keeps its default. The storage key pair is
  // never taken from the file.
  static BuildManagerSettings Parse(const std::string& fileName, const std::string& assetFolder = "Assets");
};

}  // namespace Game::ContentBuild
