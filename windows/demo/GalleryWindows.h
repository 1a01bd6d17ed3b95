#pragma once
#include <functional>
#include <string>
#include <vector>

namespace DI {
class Container;
}

namespace Game::UI::Windows::Demo {

// One window of the gallery: its type's name, and how to show it (with sample arguments, over the
// scope's real services) and hide it again, both through the window manager.
struct GalleryWindow {
  std::string Type;
  std::function<void(DI::Container&)> Show;
  std::function<void(DI::Container&)> Hide;
};

// The windows that the running game cannot open yet, one entry each, in the order the gallery
// shows them.
std::vector<GalleryWindow> GalleryWindows();

}  // namespace Game::UI::Windows::Demo
