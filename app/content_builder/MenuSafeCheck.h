#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace ContentBuilder {

// Every installer of the menu's coins, lives and chests that a scene's context runs finds each node
// it binds below the scene's "MenuCanvas" ("Safe/CoinDisplay", its "Count", ...). A scene without such
// installers passes. Throws std::runtime_error naming `file`, the object's path and the installer.
void CheckMenuSafe(const nlohmann::json& scene, const std::filesystem::path& file);

}  // namespace ContentBuilder
