#pragma once
#include <string>
#include <string_view>

namespace UI {
class Text;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::UI::Windows {
class WindowCommon;
}

namespace Game::UI::Windows::WinWindow {

// A duration as "mm:ss": its minutes and whole seconds, the hours dropped. A negative or unreadable
// duration shows as "00:00".
std::string FormatTime(double seconds);

// The figures and captions the victory and fail screens share, under their panel "Panel".
struct ResultTextFields {
  ::UI::Text *Score = nullptr, *TimeLeft = nullptr, *Resources = nullptr, *CurrentTime = nullptr;
  ::UI::Text *ScoreHeader = nullptr, *TimeLeftHeader = nullptr, *ResourcesHeader = nullptr, *Passed = nullptr;

  // "Panel/Score", "Panel/TimeLeft", "Panel/Resources", "Panel/CurrentTime" and the captions
  // "Panel/ScoreHeader", "Panel/TimeLeftHeader", "Panel/ResourcesHeader", "Panel/Passed".
  static ResultTextFields Find(const WindowCommon& window);
  // The three captions, and `passedKey` (the screen's title) in the title.
  void WriteCaptions(const Localization::LocalizationSystem& localization, std::string_view passedKey) const;
};

}  // namespace Game::UI::Windows::WinWindow
