#pragma once
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Game::UI {

// The nodes of the two canvas templates that the HUD and the effects find by path.
struct CanvasPaths {
  static constexpr std::string_view GameCanvas[] = {
      "VerticalScalarCanvas/Safe/TimeDisplay", "ErrorSignal", "Static/SafeHorizontal/ResourceDisplay",
      "Static/SafeHorizontal/GoalDisplay", "Hints", "CancelButton", "VerticalScalarCanvas/Safe/PauseButton",
      "Static/GoalsLabel", "Static/ResourcesLabel", "Static/SafeHorizontal/SpellBar", "SelectableResources",
      "Static/LevelNumber", "Static/SafeHorizontal/BonusDisplay", "GoalAttentionIcon", "TapableBar", "ProducingBar",
      "WorkerProducingBar", "RestoreableBar", "RoundBar", "CooldownBar", "DroppableBar", "InteractionBar",
      "FXDroppableResources", "FXFloatingResources", "FXFlyingGoals", "FXHammer", "FXArrow", "FXBoosters",
      // The gamepad target frame.
      "GamepadTarget",
      // The time display's own parts.
      "VerticalScalarCanvas/Safe/TimeDisplay/ProgressBar", "VerticalScalarCanvas/Safe/TimeDisplay/Timer",
      "VerticalScalarCanvas/Safe/TimeDisplay/Arrow", "VerticalScalarCanvas/Safe/TimeDisplay/GoldStar/Enable",
      "VerticalScalarCanvas/Safe/TimeDisplay/GoldStar/Disable", "VerticalScalarCanvas/Safe/TimeDisplay/SilverStar/Enable",
      "VerticalScalarCanvas/Safe/TimeDisplay/SilverStar/Disable", "VerticalScalarCanvas/Safe/TimeDisplay/BronzeStar/Enable",
      "VerticalScalarCanvas/Safe/TimeDisplay/BronzeStar/Disable"};
  static constexpr std::string_view GlobalCanvas[] = {"FPSCanvas/FPSCounter", "Windows", "LevelLoad", "Fade",
                                                      "FXWinItems", "FXChest", "FXDroppableItems"};
};

// The node at `path` below the canvas `root`, made from the template `templateName`; an error
// naming both when the template has no such node.
Engine::GameObject& RequireNode(Engine::GameObject& root, std::string_view path, const std::string& templateName);

}  // namespace Game::UI
