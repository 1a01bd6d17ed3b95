#pragma once
#include <span>
#include <string>
#include <string_view>

namespace Context {
struct InstallContext;
}
namespace Engine {
class GameObject;
}

namespace Game::UI::MenuSafe {

// The menu's coins, lives and chests sit in the safe area "Safe" of the canvas "MenuCanvas"; each
// installer binds its widget on one node there and finds the widget's parts among its children.
inline constexpr std::string_view CanvasName = "MenuCanvas";

struct WidgetNodes {
  std::string_view Installer;
  // Paths below the canvas, the widget's own node first.
  std::span<const std::string_view> Nodes;
};

// Every installer of the safe area with the nodes it needs.
std::span<const WidgetNodes> Widgets();
// The nodes `installer` needs; empty for an installer of something else.
std::span<const std::string_view> NodesOf(std::string_view installer);

// The node at `path` below the scene's canvas "MenuCanvas"; a scene-data error naming the installer
// and the path when the scene has no such node.
Engine::GameObject& RequireNode(const Context::InstallContext& context, std::string_view path,
                                std::string_view installer);
// Checks that every node `installer` needs is there and returns the widget's own node.
Engine::GameObject& RequireWidget(const Context::InstallContext& context, std::string_view installer);

}  // namespace Game::UI::MenuSafe
