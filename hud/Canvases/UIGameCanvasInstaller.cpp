/*
 * Builds the game canvas and the global canvas from their templates and binds them and the parts
 * below them. Both installers take the same path: bind HudContext, let MakeCanvas check and
 * instantiate the template, bind the canvas, lay out the tree, then bind parts to its nodes.
 * Instantiating injects the new components at once, so whatever they need has to be bound before
 * MakeCanvas. The settings come from field tables that pair authored field names with prefab
 * members.
 */
#include "hud/Canvases/UIGameCanvasInstaller.h"

#include <memory>

#include "frame/Cameras/InterfaceCamera.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Canvases/UIGameCanvas.h"
#include "frame/Canvases/UIGlobalCanvas.h"
#include "hud/CancelButton/CancelButtonInstaller.h"
#include "hud/Canvases/CanvasPaths.h"
#include "hud/Canvases/HudContext.h"
#include "hud/Canvases/HudPartInstallers.h"
#include "hud/Canvases/LevelInterfaceCamera.h"
#include "hud/RecArrows/RecArrowsInstaller.h"
#include "hud/UIBonusDisplay/UIBonusDisplay.h"
#include "hud/UIGamePauseButton/UIGamePauseButtonInstaller.h"
#include "hud/UISpellBar/UISpellBar.h"
#include "hud/Tooltips/Signals/TooltipSignals.h"
#include "hud/SelectableResources/UISelectableResourcesManagerInstaller.h"
#include "hud/UIHint/UIHintManagerInstaller.h"
#include "hud/UIFpsCounter/UIFpsCounter.h"
#include "hud/UIGoalDisplay/Signals/UIGoalsLabelPositionUpdatedSignal.h"
#include "hud/UIResourceDisplay/Signals/UIResourcesLabelPositionUpdatedSignal.h"
#include "hud/UITimeDisplay/UITimeDisplayInstaller.h"
#include "kernel/Interactable/Signals/ResourcesSelectSignals.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"

namespace Game::UI {

namespace {

template <typename S>
void DeclareUnlessDeclared(DI::SignalBus& bus) {
  if (!bus.IsDeclared<S>()) bus.DeclareSignal<S>();
}

void BindHudContext(DI::Container& container, Engine::Engine& engine, Tween::TweenSystem& tweens) {
  // Both canvas installers call this, so a container that already has a context keeps it.
  if (container.HasBinding<HudContext>()) return;
  // The container takes ownership of the struct, but the struct holds only references, so the
  // engine and the tween system must outlive it.
  container.Bind<HudContext>().FromInstance(std::make_unique<HudContext>(HudContext{engine, tweens}));
}

// A copy of the canvas template, made now, with every node the HUD and the effects look up; its
// root carries the canvas component `T`.
template <typename T>
T& MakeCanvas(Context::InstallContext& context, const Engine::Prefab& prefab, const char* field,
              std::span<const std::string_view> paths, Engine::Engine& engine) {
  if (!prefab) throw Engine::SceneDataError(std::string("no template authored for ") + field);
  // Checked before anything is made, so a broken template leaves nothing behind.
  const std::string name = prefab->SourcePath;
  // Walks the authored data one path segment per pass. "Static/SafeHorizontal/GoalDisplay" looks
  // for "Static" among the root's children, then "SafeHorizontal" below it, then "GoalDisplay",
  // after which rest is empty and the loop ends with a node in hand.
  for (std::string_view path : paths) {
    const Engine::ObjectData* at = &prefab->Root;
    std::string_view rest = path;
    while (at && !rest.empty()) {
      const auto slash = rest.find('/');
      const std::string_view head = rest.substr(0, slash);
      const Engine::ObjectData* next = nullptr;
      for (const auto& child : at->Children)
        if (child.Name == head) {
          // The first child of that name wins. A later sibling with the same name is not tried,
          // even if only that one holds the rest of the path.
          next = &child;
          break;
        }
      // Null when no child matched, which ends the walk early and leads to the error below.
      at = next;
      // The last segment has no slash and needs its own case: npos + 1 wraps to 0, so substr would
      // return the same segment and the walk would look for it again one level down.
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    if (!at) throw Engine::SceneDataError("the canvas template " + name + " has no node \"" + std::string(path) + "\"");
  }
  // From here on a live object exists, so a later failure has to clean up after itself.
  Engine::GameObject& root = context.Contexts.InstantiateNow(context, *prefab);
  root.SetName(prefab->Root.Name);  // the one canvas of its kind, found by its own name
  auto* canvas = root.Get<T>();
  if (!canvas) {
    // The component is looked up on the finished copy, so the copy is destroyed before the error
    // is thrown.
    engine.GetWorld().Destroy(root);
    throw Engine::SceneDataError("the canvas template " + name + " has no " + field + " component at its root");
  }
  return *canvas;
}

}  // namespace

// The table is built on the first call and shared afterwards. The strings are the names the
// settings are read under, so they have to match the authored data even if a member is renamed.
const Engine::FieldTable<UIGameCanvasInstaller::Settings>& UIGameCanvasInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{
      {"GameCanvasPrefab", &Settings::GameCanvasPrefab},
      {"ResourceSlotPrefab", &Settings::ResourceSlotPrefab},
      {"GoalSlotPrefab", &Settings::GoalSlotPrefab},
      {"CancelButtonPrefab", &Settings::CancelButtonPrefab},
      {"HintPrefab", &Settings::HintPrefab},
      {"HintRowPrefab", &Settings::HintRowPrefab},
      {"HintRowItemPrefab", &Settings::HintRowItemPrefab},
      {"HintRowItemNegativePrefab", &Settings::HintRowItemNegativePrefab},
      {"HintRowItemMixedPrefab", &Settings::HintRowItemMixedPrefab},
      {"HintRowItemTextPrefab", &Settings::HintRowItemTextPrefab},
      {"SelectableResourcesPrefab", &Settings::SelectableResourcesPrefab},
      {"SelectableResourcesButtonPrefab", &Settings::SelectableResourcesButtonPrefab},
      {"SpellButtonPrefab", &Settings::SpellButtonPrefab},
      {"SpellEndButtonPrefab", &Settings::SpellEndButtonPrefab},
      {"BonusSlotPrefab", &Settings::BonusSlotPrefab},
  };
  return table;
}

UIGameCanvasInstaller::Settings UIGameCanvasInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void UIGameCanvasInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  // 1. The HUD's own signals.
  bus.DeclareSignal<Signals::UIResourcesLabelPositionUpdatedSignal>();
  bus.DeclareSignal<Signals::UIGoalsLabelPositionUpdatedSignal>();
  // These two are checked first because another installer may have declared them on the same bus;
  // the two above belong to this installer.
  DeclareUnlessDeclared<SelectableResources::Signals::ResourcesSelectedSignal>(bus);
  DeclareUnlessDeclared<SelectableResources::Signals::ResourcesSelectingSignal>(bus);
  // Has to come before MakeCanvas, whose new components may ask for the context as they are
  // injected.
  BindHudContext(container, _engine, _tweens);

  // 2 and 3. The canvas, made now: its components are injected with what is bound so far.
  UIGameCanvas& canvas = MakeCanvas<UIGameCanvas>(_context, _settings.GameCanvasPrefab, "UIGameCanvas",
                                                  CanvasPaths::GameCanvas, _engine);
  Engine::GameObject& root = canvas.GetGameObject();
  // Both installers bind ::UI::Canvas. The condition limits each binding to its own canvas class,
  // so the two do not compete.
  if (auto* engineCanvas = root.Get<::UI::Canvas>())
    container.Bind<::UI::Canvas>().FromInstance(*engineCanvas).WhenInjectedInto<UIGameCanvas>();
  container.Bind<UIGameCanvas>().FromInstance(canvas);
  {
    auto* mainCamera = container.TryResolve<Managers::CameraManager::MainCamera>();
    auto* interfaceCamera = container.TryResolve<Managers::CameraManager::InterfaceCamera>();
    // The follower needs both cameras. When either is not bound, none is made and the canvas keeps
    // the camera it was authored with.
    if (mainCamera && interfaceCamera) {
      auto follower = std::make_unique<LevelInterfaceCamera>(*mainCamera, *interfaceCamera, canvas, _engine);
      // Run now instead of waiting for Initialize, so the canvas already has its camera and screen
      // size when the tree is laid out below.
      follower->Match();
      container.BindInterfacesAndSelfTo<LevelInterfaceCamera, DI::IInitializable, DI::ILateTickable>()
          .FromInstance(std::move(follower));
    }
  }
  ::UI::LayOutTree(root);

  const std::string& name = _settings.GameCanvasPrefab->SourcePath;
  // The part holds only references, to the context, the root and the prefab's own path string. It
  // lives until this method returns, so an installer must not let a deferred factory capture it.
  HudPart part{_context, root, name};
  // 4 to 13, then the bonus bar.
  UITimeDisplayInstaller(_context, root, name).InstallBindings(container);
  InstallErrorSignal(part, container);
  // The slot prefabs of this strip and the goal strip are required: their installers throw when
  // one is unset.
  InstallResourceDisplay(part, container, _settings.ResourceSlotPrefab);
  InstallGoalDisplay(part, container, _settings.GoalSlotPrefab);
  // This installer and the others built in place are temporaries that end with their statement, so
  // their bindings must copy what they need later.
  UIHintManagerInstaller({_settings.HintPrefab, _settings.HintRowItemPrefab, _settings.HintRowItemNegativePrefab,
                          _settings.HintRowItemMixedPrefab, _settings.HintRowItemTextPrefab, _settings.HintRowPrefab},
                         _context, root)
      .InstallBindings(container);
  // The template is optional. Without it no ICancelButtonManager is bound here, which leaves room
  // for CancelButtonStandInInstaller to bind its own. The node itself is known to exist, because
  // MakeCanvas has checked every path in CanvasPaths::GameCanvas.
  if (_settings.CancelButtonPrefab)
    CancelButtonInstaller(_settings.CancelButtonPrefab, part.Node("CancelButton"), _engine).InstallBindings(container);
  InstallGamePauseButton(part, container);
  InstallGoalsLabel(part, container);
  InstallResourcesLabel(part, container);
  // Prefabs from here on are passed as they are; what an unset one means is up to the part that
  // receives it.
  InstallSpellBar(part, container, _settings.SpellButtonPrefab, _settings.SpellEndButtonPrefab);
  UISelectableResourcesManagerInstaller({_settings.SelectableResourcesPrefab, _settings.SelectableResourcesButtonPrefab},
                                        _context, root)
      .InstallBindings(container);
  InstallBonusDisplay(part, container, _settings.BonusSlotPrefab);
  // The guide arrows.
  RecArrows::InstallRecArrows(part, container);
}

const Engine::FieldTable<UIGlobalCanvasInstaller::Settings>& UIGlobalCanvasInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"GlobalCanvasPrefab", &Settings::GlobalCanvasPrefab}};
  return table;
}

UIGlobalCanvasInstaller::Settings UIGlobalCanvasInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void UIGlobalCanvasInstaller::InstallBindings(DI::Container& container) {
  // Comes first for the same reason as on the game canvas: components below the new root may need
  // it during injection.
  BindHudContext(container, _engine, _tweens);
  UIGlobalCanvas& canvas = MakeCanvas<UIGlobalCanvas>(_context, _settings.GlobalCanvasPrefab, "UIGlobalCanvas",
                                                      CanvasPaths::GlobalCanvas, _engine);
  Engine::GameObject& root = canvas.GetGameObject();
  if (auto* engineCanvas = root.Get<::UI::Canvas>())
    container.Bind<::UI::Canvas>().FromInstance(*engineCanvas).WhenInjectedInto<UIGlobalCanvas>();
  container.Bind<UIGlobalCanvas>().FromInstance(canvas);
  ::UI::LayOutTree(root);
  // The tooltip signals are declared after the canvas is made, so a component injected during
  // MakeCanvas cannot count on this installer having declared them. Subscribing belongs in a later
  // step, such as initialization.
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::ShowTooltipSignal>();
  bus.DeclareSignal<Signals::HideTooltipSignal>();
  // The frame-rate counter's installer.
  Context::BindNewComponentOn<UIFpsCounter>(_context.Contexts, container,
                                            RequireNode(root, "FPSCanvas/FPSCounter", _settings.GlobalCanvasPrefab->SourcePath))
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI
