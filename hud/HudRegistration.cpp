/*
 * Connects the names used in scene data to the HUD's C++ types, in one pass over two registries.
 * Installers go to the InstallerRegistry and bind services into a scope's container, while
 * components go to the ComponentRegistry and sit on scene objects. Some features need both: the
 * task marker and the tooltip window each have an installer and a component under separate names.
 * No HUD object is made here; the calls record types and, for a few of them, the engine or tween
 * system they will be given.
 */
#include "hud/HudRegistration.h"

#include "hud/CancelButton/CancelButton.h"
#include "hud/Canvases/CanvasAligner.h"
#include "hud/Canvases/UIGameCanvasInstaller.h"
#include "hud/InteractionBar/InteractionBarInstaller.h"
#include "hud/CooldownBar/CooldownBarInstaller.h"
#include "hud/DroppableBar/DroppableBarInstaller.h"
#include "hud/ProducingBar/ProducingBarInstaller.h"
#include "hud/RestoreableBar/RestoreableBarInstaller.h"
#include "hud/RoundBar/RoundBarInstaller.h"
#include "hud/TapableBar/TapableBarInstaller.h"
#include "hud/WorkerProducingBar/WorkerProducingBarInstaller.h"
#include "hud/UIGoalDisplay/GoalAttentionManager.h"
#include "hud/UIGoalDisplay/GoalAttentionManagerInstaller.h"
#include "hud/LogoLoader/LogoLoader.h"
#include "hud/GamepadIcon/GamepadIconInstaller.h"
#include "hud/UIBooster/UIBooster.h"
#include "hud/UIStatusLabels/BonusUI.h"
#include "hud/UIStatusLabels/ScoreUI.h"
#include "hud/UIStatusLabels/SkeletonGraphicOffset.h"
#include "hud/UIStatusLabels/UIDevProgressDisplay.h"
#include "hud/UIStatusLabels/UIVersionDisplay.h"
#include "hud/UILevelNumber/UILevelNumber.h"
#include "hud/UITimeDisplay/UIClock.h"
#include "hud/TaskMarker/TaskMarker.h"
#include "hud/TaskMarker/TaskMarkerInstaller.h"
#include "hud/Tooltips/UITooltipWindow.h"
#include "hud/Tooltips/UITooltipWindowInstaller.h"
#include "hud/RecArrows/RecArrowAnimation.h"
#include "hud/RecArrows/UIShinyEffect.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace Game {

void RegisterHud(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                 Engine::Engine& engine, Tween::TweenSystem& tweens) {
  // The two canvas installers are the only ones here given extra arguments; the others are
  // registered by type and name alone.
  installers.Register<UI::UIGlobalCanvasInstaller>("UIGlobalCanvasInstaller", engine, tweens);
  installers.Register<UI::UIGameCanvasInstaller>("UIGameCanvasInstaller", engine, tweens);
  // The string is the key that scene data looks up, so it has to stay as authored even if the C++
  // class is renamed or moved to another namespace.
  installers.Register<UI::GoalAttentionManagerInstaller>("GoalAttentionManagerInstaller");
  installers.Register<UI::TapableBar::TapableBarInstaller>("TapableBarInstaller");
  installers.Register<UI::ProducingBar::ProducingBarInstaller>("ProducingBarInstaller");
  installers.Register<UI::WorkerProducingBar::WorkerProducingBarInstaller>("WorkerProducingBarInstaller");
  installers.Register<UI::RestoreableBar::RestoreableBarInstaller>("RestoreableBarInstaller");
  installers.Register<UI::RoundBar::RoundBarInstaller>("RoundBarInstaller");
  installers.Register<UI::DroppableBar::DroppableBarInstaller>("DroppableBarInstaller");
  installers.Register<UI::CooldownBar::CooldownBarInstaller>("CooldownBarInstaller");
  installers.Register<UI::GamepadIconInstaller>("GamepadIconInstaller");
  installers.Register<UI::UILevelNumberInstaller>("UILevelNumberInstaller");
  installers.Register<UI::UIBoosterInstaller>("UIBoosterInstaller");
  installers.Register<UI::UIBoosterFailInstaller>("UIBoosterFailInstaller");
  // This installer takes its bar template from the scene as well as the install context; its
  // static ReadSettings reads the template from the authored fields.
  installers.Register<UI::InteractionBar::InteractionBarInstaller>("InteractionBarInstaller");
  // RegisterWith carries a further argument for the component, here the tween system; plain
  // Register is for components that need none.
  components.RegisterWith<UI::UIClock>("UIClock", tweens);
  // std::as_const makes the argument a const Engine, so the aligner is registered with read-only
  // access to it.
  components.RegisterWith<UI::CanvasAligner>("CanvasAligner", std::as_const(engine));
  components.Register<UI::GoalAttentionIcon>("GoalAttentionIcon");
  components.Register<UI::CancelButton>("CancelButton");
  components.Register<UI::UiGameLogo>("UiGameLogo");
  components.Register<UI::UIDevProgressDisplay>("UIDevProgressDisplay");
  components.Register<UI::UIVersionDisplay>("UIVersionDisplay");
  components.Register<UI::ScoreUI>("ScoreUI");
  components.Register<UI::BonusUI>("BonusUI");
  components.Register<UI::SkeletonGraphicOffset>("SkeletonGraphicOffset");
  installers.Register<UI::TaskMarkerInstaller>("TaskMarkerInstaller");
  components.Register<UI::TaskMarker>("TaskMarker");
  installers.Register<UI::Tooltip::UITooltipWindowInstaller>("UITooltipWindowInstaller");
  components.RegisterWith<UI::Tooltip::UITooltipWindow>("UITooltipWindow", tweens);
  components.RegisterWith<UI::RecArrows::RecArrowAnimation>("RecArrowAnimation", tweens);
  components.Register<UI::RecArrows::UIShinyEffect>("UIShinyEffect");
}

}  // namespace Game
