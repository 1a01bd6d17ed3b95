/*
 * Turns a platform name into a single flag by exact, case-sensitive comparison; the result is
 * never None, so masking an authored set with it is meaningful.
 */
#include "frame/Helpers/PlatformFlags.h"

namespace Game::Helpers {

PlatformFlags ParsePlatform(std::string_view platformName) {
  if (platformName == "OSXEditor" || platformName == "OSXPlayer") return PlatformFlags::OSX;
  if (platformName == "IPhonePlayer") return PlatformFlags::IOS;
  if (platformName == "Android") return PlatformFlags::Android;
  if (platformName == "Switch") return PlatformFlags::Switch;
  return PlatformFlags::Windows;
}

}  // namespace Game::Helpers
