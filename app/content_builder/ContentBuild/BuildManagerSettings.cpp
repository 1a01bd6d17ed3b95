/*
 * Turns a build target into its folder name; a value outside the enumeration matches no case and
 * ends in the logic_error after the switch.
 */
#include "app/content_builder/ContentBuild/BuildManagerSettings.h"

#include <stdexcept>

namespace Game::ContentBuild {

std::string_view PlatformFolder(BuildManagerSettings::Platform platform) {
  using P = BuildManagerSettings::Platform;
  switch (platform) {
    case P::Android: return "Android";
    case P::IOS: return "IOS";
    case P::OSX: return "OSX";
    case P::Windows:
    case P::Editor: return "Windows";
  }
  throw std::logic_error("Code should not be reached");
}

}  // namespace Game::ContentBuild
