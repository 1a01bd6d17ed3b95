/*
 * Chooses the platform name at compile time from predefined macros, so it costs nothing at run
 * time and cannot change while running.
 */
#include "frame/Helpers/RunningPlatform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Game::Helpers {

std::string_view RunningPlatformName() {
#if defined(_WIN32)
  return "WindowsPlayer";
#elif defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  // Must be tested before the plain __APPLE__ branch, because iOS builds define that macro too.
  return "IPhonePlayer";
#elif defined(__APPLE__)
  return "OSXPlayer";
#elif defined(__SWITCH__)
  return "Switch";
#else
  return "LinuxPlayer";
#endif
}

}  // namespace Game::Helpers
