#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Game::UI::Windows::ProfileWindow {

// How many profiles the list holds: a profile is made only below MaxProfile rows, removed only above
// MinProfile.
enum class ProfileSettings : int32_t { None = 0, MinProfile = 1, MaxProfile = 5 };

// A row the window looks for is missing; ParamName says which lookup.
class ArgumentNullError final : public std::invalid_argument {
 public:
  explicit ArgumentNullError(std::string paramName)
      : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), ParamName(std::move(paramName)) {}
  std::string ParamName;
};

}  // namespace Game::UI::Windows::ProfileWindow
