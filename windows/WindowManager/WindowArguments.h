#pragma once
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::UI::Windows {

// The text at `index` of a window's arguments (a std::string or a C string). A window shown without
// it cannot say anything: this throws std::invalid_argument naming the window and what it lacks, from
// the window's Show, so the manager neither lists it as open nor pauses the game for it.
std::string RequireText(const std::vector<std::any>& args, std::size_t index, std::string_view window,
                        std::string_view what);
// The text form of the value at `index`: a text as it is, a whole number or a float written out.
// Anything else, or nothing there, throws std::invalid_argument naming the window and what it lacks.
std::string TextForm(const std::vector<std::any>& args, std::size_t index, std::string_view window,
                     std::string_view what);
// The action at `index`, when the arguments hold one there (a std::function<void()>); none otherwise.
std::function<void()> OptionalAction(const std::vector<std::any>& args, std::size_t index);

}  // namespace Game::UI::Windows
