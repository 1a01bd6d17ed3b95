/*
 * Picks single values out of the untyped argument list a window is shown with. Each reader checks
 * the index, then tries exact types, because the pointer form of std::any_cast yields null on a
 * mismatch and converts nothing. The two text readers throw when nothing fits; the action reader
 * returns an empty function.
 */
#include "windows/WindowManager/WindowArguments.h"

#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

namespace Game::UI::Windows {

std::string RequireText(const std::vector<std::any>& args, std::size_t index, std::string_view window,
                        std::string_view what) {
  if (index < args.size()) {
    if (const auto* text = std::any_cast<std::string>(&args[index])) return *text;
    // A null C string falls through to the throw, since building a std::string from null is
    // undefined.
    if (const auto* text = std::any_cast<const char*>(&args[index]); text && *text) return *text;
  }
  throw std::invalid_argument(std::string(window) + " is shown without " + std::string(what) + " (argument " +
                              std::to_string(index) + ", a text)");
}

std::string TextForm(const std::vector<std::any>& args, std::size_t index, std::string_view window,
                     std::string_view what) {
  if (index < args.size()) {
    const std::any& value = args[index];
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* text = std::any_cast<const char*>(&value); text && *text) return *text;
    if (const auto* number = std::any_cast<int>(&value)) return std::to_string(*number);
    if (const auto* number = std::any_cast<int64_t>(&value)) return std::to_string(*number);
    // fmt writes the shortest digits that read back to the same value: 0.5f becomes "0.5", where
    // std::to_string would give "0.500000".
    if (const auto* number = std::any_cast<float>(&value)) return fmt::format("{}", *number);
    if (const auto* number = std::any_cast<double>(&value)) return fmt::format("{}", *number);
  }
  throw std::invalid_argument(std::string(window) + " is shown without " + std::string(what) + " (argument " +
                              std::to_string(index) + ")");
}

std::function<void()> OptionalAction(const std::vector<std::any>& args, std::size_t index) {
  if (index >= args.size()) return {};
  if (const auto* action = std::any_cast<std::function<void()>>(&args[index])) return *action;
  return {};
}

}  // namespace Game::UI::Windows
