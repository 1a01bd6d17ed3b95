#include "windows/WinWindow/ResultTexts.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace Game::UI::Windows::WinWindow {

std::string FormatTime(double seconds) {
  // Below a second, negative, or not a number: nothing has passed.
  if (!(seconds >= 1)) return "00:00";
  // Whole hours never show, so a day's worth of seconds is as good as any larger count.
  const int64_t whole = seconds < 86400.0 ? static_cast<int64_t>(std::floor(seconds))
                                          : static_cast<int64_t>(std::fmod(std::floor(seconds), 3600.0));
  return fmt::format("{0:02}:{1:02}", (whole / 60) % 60, whole % 60);
}

}  // namespace Game::UI::Windows::WinWindow
