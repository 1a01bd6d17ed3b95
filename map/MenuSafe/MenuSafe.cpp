/*
 * Ties the installer names of the menu's safe area to the scene paths they need, and checks a
 * scene against that table. RequireWidget looks the name up through NodesOf, has RequireNode find
 * the paths one by one, and returns the node of the first path. The first missing node ends the
 * check with a scene-data error.
 */
#include "map/MenuSafe/MenuSafe.h"

#include <array>

#include "platform/context/InstallerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"

namespace Game::UI::MenuSafe {

namespace {

constexpr std::string_view CoinNodes[] = {"Safe/CoinDisplay", "Safe/CoinDisplay/Count"};
constexpr std::string_view LifeCounterNodes[] = {"Safe/LifeCounter", "Safe/LifeCounter/Count",
                                                 "Safe/LifeCounter/Infinity"};
constexpr std::string_view LifeTimerNodes[] = {"Safe/LifeTimer", "Safe/LifeTimer/Timer", "Safe/LifeTimer/Full"};
// The button also depends on the life timer being in the scene. Its own node comes first because
// RequireWidget returns the first entry as the place for the component.
constexpr std::string_view RestoreNodes[] = {"Safe/RestoreLifeButton", "Safe/LifeTimer"};
constexpr std::string_view StarChestNodes[] = {
    "Safe/StarChest",       "Safe/StarChest/Count",   "Safe/StarChest/Fill",
    "Safe/StarChest/Close", "Safe/StarChest/Open",    "Safe/StarChest/Light",
    "Safe/StarChest/Raycast", "Safe/StarChest/OpenButton", "Safe/StarChest/PopupButton"};
constexpr std::string_view LevelChestNodes[] = {
    "Safe/LevelChest",        "Safe/LevelChest/Count",      "Safe/LevelChest/Close",
    "Safe/LevelChest/Open",   "Safe/LevelChest/Light",      "Safe/LevelChest/Raycast",
    "Safe/LevelChest/OpenButton", "Safe/LevelChest/PopupButton"};

// The spans point at the constant arrays above, which live as long as the program, so callers may
// keep what Widgets and NodesOf return. The size is written out: adding a widget means raising it
// too.
constexpr std::array<WidgetNodes, 6> Table{{
    {"UICoinDisplayInstaller", CoinNodes},
    {"UILifeCounterInstaller", LifeCounterNodes},
    {"UILifeTimerInstaller", LifeTimerNodes},
    {"UIRestoreLifeButtonInstaller", RestoreNodes},
    {"UIStarChestInstaller", StarChestNodes},
    {"UILevelChestInstaller", LevelChestNodes},
}};

}  // namespace

std::span<const WidgetNodes> Widgets() { return Table; }

std::span<const std::string_view> NodesOf(std::string_view installer) {
  for (const WidgetNodes& w : Table)
    if (w.Installer == installer) return w.Nodes;
  return {};
}

Engine::GameObject& RequireNode(const Context::InstallContext& context, std::string_view path,
                                std::string_view installer) {
  for (Engine::GameObject* root : context.Roots) {
    // A root with the right name but without the path does not end the search; a later root of the
    // same name may still have it.
    if (root->Name() != CanvasName) continue;
    if (Engine::GameObject* node = root->Find(path)) return *node;
  }
  throw Engine::SceneDataError(std::string(installer) + ": the scene has no object \"" + std::string(CanvasName) + "/" +
                               std::string(path) + "\"");
}

// The name must be in the table: nodes.front() needs at least one path, and NodesOf gives an empty
// span for unknown names.
Engine::GameObject& RequireWidget(const Context::InstallContext& context, std::string_view installer) {
  std::span<const std::string_view> nodes = NodesOf(installer);
  for (std::string_view path : nodes) RequireNode(context, path, installer);
  return RequireNode(context, nodes.front(), installer);
}

}  // namespace Game::UI::MenuSafe
