#pragma once
#include <cstdint>
#include <string_view>

namespace Game::Helpers {

// Platforms as a set of flags, e.g. the platforms on which an object removes itself.
enum class PlatformFlags : int32_t {
  None = 0,
  Windows = 1,
  IOS = 2,
  Android = 4,
  Switch = 8,
  OSX = 16,
};

constexpr PlatformFlags operator|(PlatformFlags a, PlatformFlags b) {
  return static_cast<PlatformFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr PlatformFlags operator&(PlatformFlags a, PlatformFlags b) {
  return static_cast<PlatformFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

// Maps the name of the running platform to its flag: "OSXEditor" and "OSXPlayer" give OSX,
// "IPhonePlayer" IOS, "Android" Android, "Switch" Switch; every other name (the Windows player and
// editor, Linux, the headless runner) gives Windows.
PlatformFlags ParsePlatform(std::string_view platformName);

}  // namespace Game::Helpers
