/*
 * Builds the dialogue window as a chain of three single bindings: the placed copy of the template,
 * the DialogueText found inside it, and the window component added to its root. Only the window is
 * bound NonLazy, and its factory pulls in the other two, so all three work on the same root. The
 * pictures and the bubble are required and throw SceneDataError when absent, while the buttons,
 * the icon locator and the gamepad icon may arrive as null.
 */
#include "windows/DialogueWindow/DialogueWindowInstaller.h"

#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "windows/DialogueSystem/DialogueSystem.h"
#include "windows/DialogueWindow/DialogueText.h"
#include "windows/DialogueWindow/DialogueWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::DialogueWindow {

namespace {

// The window's copy of its template, made before the window so that its parts can be bound.
struct DialogueWindowView {
  Engine::GameObject* Root = nullptr;
};

std::string TemplateName(const Engine::GameObject& root) {
  std::string name = root.Name();
  // The suffix is seven characters long, so "Shop(Clone)" is reported as "Shop".
  if (name.ends_with("(Clone)")) name.resize(name.size() - 7);
  return name;
}

::UI::Button* OptionalButton(const Engine::GameObject& root, const char* name) {
  for (auto* button : root.GetAllInChildren<::UI::Button>(true))
    if (button->GetGameObject().Name() == name) return button;
  return nullptr;
}

::UI::Image& Picture(const Engine::GameObject& root, const char* name) {
  for (auto* image : root.GetAllInChildren<::UI::Image>(true))
    if (image->GetGameObject().Name() == name) return *image;
  // The caller gets a reference, so a missing picture cannot be passed on as null the way a
  // missing button is.
  throw Engine::SceneDataError("window template " + TemplateName(root) + ": no Image named '" + name + "'");
}

}  // namespace

void DialogueWindowInstaller::InstallBindings(DI::Container& container) {
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  container.Bind<DialogueWindowView>()
      .FromMethod([&engine, prefab = _prefab](DI::Resolver& r) {
        return std::make_unique<DialogueWindowView>(
            DialogueWindowView{&WindowCommon::Place(r, engine, prefab, "Windows")});
      })
      .AsSingle();
  // The component belongs to the object tree, so the container gets a plain pointer, unlike the
  // view above, which is handed over as a unique_ptr.
  container.Bind<DialogueText>()
      .FromMethodUnowned([](DI::Resolver& r) {
        const Engine::GameObject& root = *r.Resolve<DialogueWindowView>().Root;
        auto bubbles = root.GetAllInChildren<DialogueText>(true);
        if (bubbles.empty())
          throw Engine::SceneDataError("window template " + TemplateName(root) + ": no DialogueText");
        // The first bubble found is the one used, and it gets its localization before the window
        // receives it.
        bubbles.front()->Construct(r.Resolve<Localization::LocalizationSystem>());
        return bubbles.front();
      })
      .WhenInjectedInto<DialogueWindow>()
      .AsSingle();
  container.Bind<DialogueWindow>()
      .FromMethodUnowned([&engine, &tweens](DI::Resolver& r) {
        Engine::GameObject& root = *r.Resolve<DialogueWindowView>().Root;
        auto& window = root.Add<DialogueWindow>();
        // The three buttons share one type, as do the three pictures, so a swapped pair would
        // still compile; keep the order of the fields in Parts. Braced values are evaluated left
        // to right, so a template lacking both portraits is reported for "LeftCharacter".
        window.Construct({OptionalButton(root, "NextButton"), OptionalButton(root, "NextOnTextButton"),
                          OptionalButton(root, "CloseButton"), Picture(root, "LeftCharacter"),
                          Picture(root, "RightCharacter"), Picture(root, "Background")},
                         {r.Resolve<WindowManager>(), r.Resolve<Systems::DialogueSystem::DialogueSystem>(),
                          r.Resolve<DialogueText>(), r.Resolve<DI::SignalBus>(), r.TryResolve<IUIIconLocator>(),
                          r.TryResolve<GamepadIcon>(), tweens, engine.Time(), engine.Log()});
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::DialogueWindow
