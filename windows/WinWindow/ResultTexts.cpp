/*
 * Formats a time as minutes and seconds, and finds and captions the texts of a result panel. Find
 * has to fill the fields before WriteCaptions, which dereferences them unchecked. The pointers are
 * borrowed from the window and do not keep its texts alive.
 */
#include "windows/WinWindow/ResultTexts.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "frame/Localization/LocalizationSystem.h"
#include "platform/ui/Text.h"
#include "windows/WindowManager/WindowCommon.h"

namespace Game::UI::Windows::WinWindow {

std::string FormatTime(double seconds) {
  // Below a second, negative, or not a number: nothing has passed.
  if (!(seconds >= 1)) return "00:00";
  // Whole hours never show, so a day's worth of seconds is as good as any larger count.
  const int64_t whole = seconds < 86400.0 ? static_cast<int64_t>(std::floor(seconds))
                                          : static_cast<int64_t>(std::fmod(std::floor(seconds), 3600.0));
  // Hours are dropped: 3725 seconds is 62 minutes and 5 seconds, and 62 % 60 leaves "02:05". A
  // count of 90061 takes the other branch, is cut to 61 and gives "01:01".
  return fmt::format("{0:02}:{1:02}", (whole / 60) % 60, whole % 60);
}

ResultTextFields ResultTextFields::Find(const WindowCommon& window) {
  ResultTextFields t;
  t.Score = &window.Require<::UI::Text>("Panel/Score", "Text");
  t.TimeLeft = &window.Require<::UI::Text>("Panel/TimeLeft", "Text");
  t.Resources = &window.Require<::UI::Text>("Panel/Resources", "Text");
  t.CurrentTime = &window.Require<::UI::Text>("Panel/CurrentTime", "Text");
  t.ScoreHeader = &window.Require<::UI::Text>("Panel/ScoreHeader", "Text");
  t.TimeLeftHeader = &window.Require<::UI::Text>("Panel/TimeLeftHeader", "Text");
  t.ResourcesHeader = &window.Require<::UI::Text>("Panel/ResourcesHeader", "Text");
  t.Passed = &window.Require<::UI::Text>("Panel/Passed", "Text");
  return t;
}

// Writes captions only; the score, time and resource figures are left to the caller, who also
// picks the key for the Passed line.
void ResultTextFields::WriteCaptions(const Localization::LocalizationSystem& localization,
                                     std::string_view passedKey) const {
  TimeLeftHeader->SetText(localization._("ui.window.final.time_left"));
  ResourcesHeader->SetText(localization._("ui.window.final.resource"));
  ScoreHeader->SetText(localization._("ui.window.final.score"));
  Passed->SetText(localization._(passedKey));
}

}  // namespace Game::UI::Windows::WinWindow
