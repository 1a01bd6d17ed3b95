/*
 * Fills the application scope with what the game's windows need: the shared signals, the single
 * WindowManager, one binding per window, and two small openers built on WindowManager. Each window
 * binding holds a factory that creates a child scope, lets that window's installer fill it,
 * resolves the window from it, initializes it and hands it to WindowScopes, which keeps the
 * window's surroundings alive. The templates come from scene data through Settings, and a missing
 * one that is checked here stops the installation with a SceneDataError. The signal bus must
 * already be resolvable, and the signals, WindowManager and WindowScopes are set up before the
 * first window because the windows depend on them.
 */
#include "windows/WindowManager/WindowManagerInstaller.h"

#include <memory>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "frame/SceneManager/Signals/LoadingLevelStartedSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/WindowManager/Signals/BonusDisplayRegisterSignal.h"
#include "kernel/WindowManager/Signals/CoinDisplayRegisterSignal.h"
#include "kernel/WindowManager/Signals/EnablePlayButtonSignal.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "kernel/WindowManager/Signals/HideAllHintSignal.h"
#include "kernel/WindowManager/Signals/TaskManagerRegisterSignal.h"
#include "kernel/WindowManager/Signals/TimeBarRegisterSignal.h"
#include "kernel/WindowManager/Signals/UpdateProfileBackSignal.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/Signals/AllGoalsCompletedSignal.h"
#include "rules/GoalManager/Signals/AllGoalsSkipSignal.h"
#include "rules/GoalManager/Signals/GoalBehindMapSignal.h"
#include "rules/GoalManager/Signals/GoalCreatedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/AchievementsWindow/UiAchievementsWindow.h"
#include "windows/AchievementsWindow/UiAchievementsWindowInstaller.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/BriefingWindow/BriefingWindowInstaller.h"
#include "windows/CreateProfileWindow/CreateProfileWindow.h"
#include "windows/CreateProfileWindow/CreateProfileWindowInstaller.h"
#include "windows/DifficultySwitchWindow/DifficultySwitchWindow.h"
#include "windows/DifficultySwitchWindow/DifficultySwitchWindowInstaller.h"
#include "windows/ProfileWindow/ProfileWindow.h"
#include "windows/ProfileWindow/ProfileWindowInstaller.h"
#include "windows/DialogueWindow/DialogueWindow.h"
#include "windows/DialogueWindow/DialogueWindowInstaller.h"
#include "windows/FailWindow/FailWindow.h"
#include "windows/ErrorWindow/ErrorWindow.h"
#include "windows/ErrorWindow/ErrorWindowInstaller.h"
#include "windows/FailWindow/FailWindowInstaller.h"
#include "windows/GenericErrorWindow/GenericErrorWindow.h"
#include "windows/GenericErrorWindow/GenericErrorWindowInstaller.h"
#include "windows/GenericPopupWindow/GenericPopupWindow.h"
#include "windows/GenericPopupWindow/GenericPopupWindowInstaller.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindowInstaller.h"
#include "windows/ExitWindow/ExitWindow.h"
#include "windows/ExitWindow/ExitWindowInstaller.h"
#include "windows/PauseWindow/PauseWindow.h"
#include "windows/PauseWindow/PauseWindowInstaller.h"
#include "windows/RestartWindow/RestartWindow.h"
#include "windows/RestartWindow/RestartWindowInstaller.h"
#include "windows/SettingsWindow/SettingsWindow.h"
#include "windows/SettingsWindow/SettingsWindowInstaller.h"
#include "windows/PromoGamesWindow/PromoGamesWindow.h"
#include "windows/PromoGamesWindow/PromoGamesWindowInstaller.h"
#include "windows/PreGameplayWindow/PreGameplayWindow.h"
#include "windows/PreGameplayWindow/PreGameplayWindowInstaller.h"
#include "windows/RateWindow/RateWindow.h"
#include "windows/RateWindow/RateWindowInstaller.h"
#include "windows/WinWindow/WinWindow.h"
#include "windows/WinWindow/WinWindowInstaller.h"
#include "windows/LeaderBoardWindow/LeaderBoardInstaller.h"
#include "windows/LeaderBoardWindow/LeaderBoardWindow.h"
#include "windows/WindowManager/ErrorWindowOpener.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows {

using Managers::GameManager::IGameManager;

namespace {

// The windows' own scopes, children of the application scope, kept for the run.
struct WindowScopes {
  // The application scope receives plain pointers to the windows, so removing an entry here would
  // destroy the scope behind a window that is still bound. The unique_ptr keeps each Container at
  // a fixed address while the vector grows.
  std::vector<std::unique_ptr<DI::Container>> Scopes;
};

// Binds the window under its own type and its interfaces in the application scope, made at once in
// a sub-scope that the installer from `makeInstaller` fills.
template <typename TWindow, typename... TInterfaces, typename F>
void BindWindowWith(DI::Container& container, F makeInstaller) {
  // One instance answers for TWindow and for each of TInterfaces. The bindings below all list
  // IWindow, so that interface has many bindings, while the concrete type and a special interface
  // such as IPauseWindow lead to a single window.
  container.BindInterfacesAndSelfTo<TWindow, TInterfaces...>()
      .FromMethodUnowned([makeInstaller](DI::Resolver& r) {
        // Each window gets a container of its own, so what one installer binds does not mix with
        // the bindings of another window's installer.
        std::unique_ptr<DI::Container> scope = r.Scope().CreateChild();
        // The installer is a local that is gone when this lambda returns, after Install, Resolve
        // and Initialize have run. What it binds into the scope must not refer to the installer
        // object later than that.
        auto installer = makeInstaller();
        scope->Install(installer);
        // The window is taken out before Initialize runs, so it already exists when the scope's
        // start-up work begins. If any step up to here or the next one throws, the local
        // unique_ptr destroys the half-built scope and nothing is left in WindowScopes.
        TWindow& window = scope->Resolve<TWindow>();
        scope->Initialize();
        // Only ownership moves: the Container stays where it is, so the reference taken above and
        // the pointer returned below remain valid. The list is resolved from the container on each
        // call, and works as a common store because WindowScopes is bound as a single instance.
        r.Resolve<WindowScopes>().Scopes.push_back(std::move(scope));
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

// The same for a window whose installer takes only its template (authored as `field`).
template <typename TWindow, typename TInstaller, typename... TInterfaces>
void BindWindow(DI::Container& container, const Engine::Prefab& prefab, const char* field, Engine::Engine& engine,
                Tween::TweenSystem& tweens) {
  // The test runs while bindings are installed, ahead of the window's factory, so the error names
  // the authored field instead of surfacing inside an installer. A scene without
  // PauseWindowPrefab, for instance, stops with "WindowManagerInstaller: PauseWindowPrefab is not
  // set".
  if (!prefab) throw Engine::SceneDataError(std::string("WindowManagerInstaller: ") + field + " is not set");
  // The template is captured by value, so the factory holds no reference into the installer's
  // settings. The engine and the tween system are captured by reference and must outlive the
  // binding.
  BindWindowWith<TWindow, TInterfaces...>(container,
                                          [prefab, &engine, &tweens] { return TInstaller(prefab, engine, tweens); });
}

}  // namespace

// Ties the keys of the scene data to the members of Settings. The keys are part of the authored
// format, so ChangeProfilePrebab keeps its spelling and RateWindow and DifficultySwitchWindow stay
// without the Prefab suffix. A new template needs both a member and a row here.
const Engine::FieldTable<WindowManagerInstaller::Settings>& WindowManagerInstaller::Settings::Fields() {
  // Built on the first call and shared by later ones, so the returned reference stays valid after
  // the function ends.
  static const Engine::FieldTable<Settings> table{
      {"LoadingLevelWindowPrefab", &Settings::LoadingLevelWindowPrefab},
      {"TutorialWindowPrefab", &Settings::TutorialWindowPrefab},
      {"TutorialStrokePrefab", &Settings::TutorialStrokePrefab},
      {"TutorialTimebarPrefab", &Settings::TutorialTimebarPrefab},
      {"PauseWindowPrefab", &Settings::PauseWindowPrefab},
      {"ErrorWindowPrefab", &Settings::ErrorWindowPrefab},
      {"DialogueWindowPrefab", &Settings::DialogueWindowPrefab},
      {"WinWindowPrefab", &Settings::WinWindowPrefab},
      {"PreGameplayWindowPrefab", &Settings::PreGameplayWindowPrefab},
      {"RateWindow", &Settings::RateWindow},
      {"ExitWindowPrefab", &Settings::ExitWindowPrefab},
      {"CabinetConfirmWindowPrefab", &Settings::CabinetConfirmWindowPrefab},
      {"ExitSimpleWindowPrefab", &Settings::ExitSimpleWindowPrefab},
      {"BriefingWindowPrefab", &Settings::BriefingWindowPrefab},
      {"AchievWindowPrefab", &Settings::AchievWindowPrefab},
      {"AchievementPrefab", &Settings::AchievementPrefab},
      {"FailWindowPrefab", &Settings::FailWindowPrefab},
      {"RestartWindowPrefab", &Settings::RestartWindowPrefab},
      {"GenericErrorWindowPrefab", &Settings::GenericErrorWindowPrefab},
      {"GenericPopupWindowPrefab", &Settings::GenericPopupWindowPrefab},
      {"DifficultySwitchWindow", &Settings::DifficultySwitchWindow},
      {"SettingsWindowPrefab", &Settings::SettingsWindowPrefab},
      {"ChangeProfilePrebab", &Settings::ChangeProfilePrebab},
      {"ProfilePrefab", &Settings::ProfilePrefab},
      {"PromoGamesWindowPrefab", &Settings::PromoGamesWindowPrefab},
      {"CreateProfilePrefab", &Settings::CreateProfilePrefab},
      {"LeaderBoardPrefab", &Settings::LeaderBoardPrefab}};
  return table;
}

WindowManagerInstaller::Settings WindowManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

// Works from top to bottom in one pass. When a required template is missing, the throw leaves the
// signals and bindings made before it in the container and skips the rest, so a failed call is not
// undone.
void WindowManagerInstaller::InstallBindings(DI::Container& container) {
  // A null result is accepted and leaves _gameSettings empty, which AuthoredGameSettings passes on
  // to its caller. Otherwise the record is copied, so a later change to the bound object does not
  // show in this copy.
  if (auto* settings = container.TryResolveFor<WindowManagerInstaller, Managers::GameManager::GameSettings>())
    _gameSettings = *settings;
  // Resolved, not tried: the bus is a precondition of this installer. The declarations come ahead
  // of the bindings so that a window or manager that subscribes while it is being made finds its
  // signal already declared.
  auto& bus = container.Resolve<DI::SignalBus>();
  // The level's news that the windows, the map and the HUD hear across scenes.
  bus.DeclareSignal<Managers::GoalManager::Signals::GoalCreatedSignal>();
  bus.DeclareSignal<Managers::GoalManager::Signals::GoalBehindMapSignal>();
  bus.DeclareSignal<Managers::GoalManager::Signals::AllGoalsCompletedSignal>();
  bus.DeclareSignal<Managers::GoalManager::Signals::AllGoalsSkipSignal>();
  bus.DeclareSignal<Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal>();
  bus.DeclareSignal<Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal>();
  // The plain Signals names come from kernel/WindowManager, while those under Managers come from
  // the rules and frame layers.
  bus.DeclareSignal<Signals::EnablePlayButtonSignal>();
  bus.DeclareSignal<Managers::SceneManager::Signals::LoadingLevelStartedSignal>();
  bus.DeclareSignal<Signals::TimeBarRegisterSignal>();
  bus.DeclareSignal<Signals::HideAllHintSignal>();
  bus.DeclareSignal<Signals::BonusDisplayRegisterSignal>();
  bus.DeclareSignal<Signals::CoinDisplayRegisterSignal>();
  bus.DeclareSignal<Signals::TaskManagerRegisterSignal>();
  bus.DeclareSignal<Signals::UpdateProfileBackSignal>();
  bus.DeclareSignal<Signals::InputWindowsSignal>();

  // The same object serves WindowManager, IWindowManager and IOpenedWindows, so code that asks for
  // open windows sees the state of the manager that shows them. The types given to Make are its
  // dependencies: the signal bus, the game manager and the pause manager must be resolvable by the
  // time it is made.
  container.BindInterfacesAndSelfTo<WindowManager, IWindowManager, IOpenedWindows>()
      .FromMethod(DI::Make<WindowManager, DI::SignalBus, IGameManager, Managers::GameManager::GamePauseManager>())
      .AsSingle()
      .NonLazy();
  // It has to be single, since each window's factory resolves it anew and adds to it. With a fresh
  // list per lookup, a window's scope would die with that list. It is bound ahead of the windows
  // so that their factories can find it.
  container.Bind<WindowScopes>().AsSingle();

  // The windows in the order they register.
  Engine::Engine& engine = _context.Engine;
  Tween::TweenSystem& tweens = _tweens;
  // A short name for the member; BindWindow and the two lambdas below copy the templates they need
  // out of it.
  const Settings& s = _settings;
  // The template arguments are the window, its installer, and then the interfaces. This call makes
  // the same object available as LoadingLevelWindow, ILoadingLevelWindow and IWindow.
  BindWindow<LoadingLevelWindow::LoadingLevelWindow, LoadingLevelWindow::LoadingLevelWindowInstaller,
             ILoadingLevelWindow, IWindow>(container, s.LoadingLevelWindowPrefab, "LoadingLevelWindowPrefab", engine,
                                           tweens);
  BindWindow<PauseWindow::PauseWindow, PauseWindow::PauseWindowInstaller, IPauseWindow, IWindow>(
      container, s.PauseWindowPrefab, "PauseWindowPrefab", engine, tweens);
  BindWindow<ErrorWindow::ErrorWindow, ErrorWindow::ErrorWindowInstaller, IWindow>(
      container, s.ErrorWindowPrefab, "ErrorWindowPrefab", engine, tweens);
  BindWindow<DialogueWindow::DialogueWindow, DialogueWindow::DialogueWindowInstaller, IWindow>(
      container, s.DialogueWindowPrefab, "DialogueWindowPrefab", engine, tweens);
  BindWindow<WinWindow::WinWindow, WinWindow::WinWindowInstaller, IWinWindow, IWindow>(
      container, s.WinWindowPrefab, "WinWindowPrefab", engine, tweens);
  BindWindow<PreGameplayWindow::PreGameplayWindow, PreGameplayWindow::PreGameplayWindowInstaller, IWindow>(
      container, s.PreGameplayWindowPrefab, "PreGameplayWindowPrefab", engine, tweens);
  // The string is used only in the error text, so it has to repeat the key from Settings::Fields
  // for the message to point at the right entry in the scene data.
  BindWindow<RateWindow::RateWindow, RateWindow::RateWindowInstaller, IRateWindow, IWindow>(
      container, s.RateWindow, "RateWindow", engine, tweens);
  // Code that asks for IBriefingBoosterRow gets the briefing window itself, not a separate row
  // object. RestartWindow is bound in the same way as IRestartBoosterRow.
  BindWindow<BriefingWindow::BriefingWindow, BriefingWindow::BriefingWindowInstaller, IWindow, IBriefingBoosterRow>(
      container, s.BriefingWindowPrefab, "BriefingWindowPrefab", engine, tweens);
  BindWindow<FailWindow::FailWindow, FailWindow::FailWindowInstaller, IFailWindow, IWindow>(
      container, s.FailWindowPrefab, "FailWindowPrefab", engine, tweens);
  BindWindow<GenericErrorWindow::GenericErrorWindow, GenericErrorWindow::GenericErrorWindowInstaller, IWindow>(
      container, s.GenericErrorWindowPrefab, "GenericErrorWindowPrefab", engine, tweens);
  BindWindow<GenericPopupWindow::GenericPopupWindow, GenericPopupWindow::GenericPopupWindowInstaller, IWindow>(
      container, s.GenericPopupWindowPrefab, "GenericPopupWindowPrefab", engine, tweens);
  // This window's installer takes two templates, which BindWindow cannot pass, so the check is
  // written out here. One message covers both fields and does not tell which of them is empty.
  if (!s.ChangeProfilePrebab || !s.ProfilePrefab)
    throw Engine::SceneDataError("WindowManagerInstaller: ChangeProfilePrebab and ProfilePrefab must be set");
  // The init-captures copy both templates into the factory, the window's first and the row's
  // second, in the order the installer's constructor takes them.
  BindWindowWith<ProfileWindow::ProfileWindow, IWindow>(
      container, [window = s.ChangeProfilePrebab, row = s.ProfilePrefab, &engine, &tweens] {
        return ProfileWindow::ProfileWindowInstaller(window, row, engine, tweens);
      });
  BindWindow<CreateProfileWindow::CreateProfileWindow, CreateProfileWindow::CreateProfileWindowInstaller, IWindow>(
      container, s.CreateProfilePrefab, "CreateProfilePrefab", engine, tweens);
  BindWindow<DifficultySwitchWindow::DifficultySwitchWindow, DifficultySwitchWindow::DifficultySwitchWindowInstaller,
             IWindow>(container, s.DifficultySwitchWindow, "DifficultySwitchWindow", engine, tweens);
  // The plain exit window first: a lookup of ExitWindow finds it, not the variant.
  BindWindow<ExitWindow::ExitWindow, ExitWindow::ExitWindowInstaller, IWindow>(container, s.ExitWindowPrefab,
                                                                              "ExitWindowPrefab", engine, tweens);
  BindWindow<ExitWindow::ExitSimpleWindow, ExitWindow::ExitSimpleWindowInstaller, IWindow>(
      container, s.ExitSimpleWindowPrefab, "ExitSimpleWindowPrefab", engine, tweens);
  BindWindow<RestartWindow::RestartWindow, RestartWindow::RestartWindowInstaller, IWindow, IRestartBoosterRow>(
      container, s.RestartWindowPrefab, "RestartWindowPrefab", engine, tweens);
  BindWindow<SettingsWindow::SettingsWindow, SettingsWindow::SettingsWindowInstaller, IWindow>(
      container, s.SettingsWindowPrefab, "SettingsWindowPrefab", engine, tweens);
  BindWindow<LeaderBoardWindow::LeaderBoardWindow, LeaderBoardWindow::LeaderBoardInstaller, IWindow>(
      container, s.LeaderBoardPrefab, "LeaderBoardPrefab", engine, tweens);
  // Checked by hand for the same reason as the profile window. The test covers the window's
  // template alone; the row's template is handed to the installer as authored.
  if (!s.AchievWindowPrefab) throw Engine::SceneDataError("WindowManagerInstaller: AchievWindowPrefab is not set");
  BindWindowWith<AchievementsWindow::UiAchievementsWindow, IWindow>(
      container, [window = s.AchievWindowPrefab, row = s.AchievementPrefab, &engine, &tweens] {
        return AchievementsWindow::UiAchievementsWindowInstaller(window, row, engine, tweens);
      });
  // This call is given the application container, not the window's own scope, so its bindings land
  // beside those of the windows. It is static because the installer object itself exists only
  // inside the window's factory.
  AchievementsWindow::UiAchievementsWindowInstaller::BindRowsAtStart(container);
  BindWindow<PromoGamesWindow::PromoGamesWindow, PromoGamesWindow::PromoGamesWindowInstaller, IWindow>(
      container, s.PromoGamesWindowPrefab, "PromoGamesWindowPrefab", engine, tweens);

  // Unlike the windows, the opener is not marked NonLazy, so nothing here asks for it to be made
  // at start-up. It is built from the same WindowManager as the rest, so what it opens is tracked
  // there.
  container.Bind<Managers::Interfaces::IErrorWindowOpener>()
      .FromMethod(DI::Make<ErrorWindowOpener, WindowManager>())
      .AsSingle();
  // The interface belongs to FailPromoWindow, which is not bound in this installer:
  // RegisterWindows makes its installer available separately. Binding the opener here lets that
  // window open popups without knowing WindowManager.
  container.Bind<FailPromoWindow::IPopupOpener>().FromMethod(DI::Make<PopupOpener, WindowManager>()).AsSingle();
}

}  // namespace Game::UI::Windows
