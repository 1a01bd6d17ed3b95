#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DI {
class Container;
}

namespace Game::UserSettings {

// The profile's user settings given on the game's command line, until the settings window can
// change them: "--gamepad on|off" and "--cursor on|off". They go through the services that own
// them, so they are applied at once and stored in the active profile like a change in the window.
struct CommandLineSettings {
  std::optional<bool> Gamepad;
  std::optional<bool> CustomCursor;

  bool IsEmpty() const { return !Gamepad && !CustomCursor; }
  // "on" or "off"; none for anything else.
  static std::optional<bool> ParseSwitch(std::string_view text);
  // Writes them into the application scope's settings and saves the storages. One line per
  // setting says what became of it.
  std::vector<std::string> Apply(DI::Container& application) const;
};

}  // namespace Game::UserSettings
