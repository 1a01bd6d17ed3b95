#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/core/Subscription.h"
#include "services/Analytics/AnalyticsEnums.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace Engine {
class Engine;
class ITime;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class CanvasGroup;
}  // namespace UI
namespace Game::Analytics {
class IGameAnalyticsGroup;
}

namespace Game::UI::Windows {

class IWindow;
class WindowManager;

// What a window shares with nearly every other: its canvas group (the fades, and whether it counts
// as showing), its buttons with their click sound, the time a screen stays up for the analytics,
// and its place among the registered windows, which it leaves when it goes.
class WindowCommon {
 public:
  WindowCommon(Engine::GameObject& root, Tween::TweenSystem& tweens, DI::SignalBus& signalBus,
               const Engine::ITime& time);
  ~WindowCommon();
  WindowCommon(const WindowCommon&) = delete;
  WindowCommon& operator=(const WindowCommon&) = delete;

  Engine::GameObject& Root() const { return _root; }
  ::UI::CanvasGroup& Group() const { return *_group; }
  DI::SignalBus& Bus() const { return _signalBus; }

  // Joins the manager's windows; leaves them again when this goes (the window's object destroyed).
  void Register(WindowManager& manager, IWindow& window);
  // The button runs `action`, then plays the click.
  void AddButton(::UI::Button& button, std::function<void()> action);
  // The button click's sound, for a key that acts as a button.
  void ClickSound() const;
  // Gives the first enabled event system's focus (the control the pad acts on) to `control`.
  void Focus(Engine::GameObject& control) const;
  // Whether the first enabled event system's focus is on any control.
  bool HasFocus() const;
  // Keeps a subscription for the window's life.
  void Keep(Engine::Subscription subscription) { _listeners.push_back(std::move(subscription)); }

  // Activates the window and makes it interactable, ends what still runs on it (end values, no end
  // step) and fades it in over `seconds` (at once for 0); `atEnd` runs when the fade-in has ended.
  void Open(float seconds, std::function<void()> atEnd = {});
  // Open without the interactable step: the window stays as it was (a window that becomes
  // interactable only once it is faded in makes itself so in `atEnd`).
  void FadeIn(float seconds, std::function<void()> atEnd = {});
  // Ends what runs on the group, fades out over `seconds` (at once for 0); at the end `atEnd` runs,
  // then the window is not interactable, lets rays through and is inactive.
  void Close(float seconds, std::function<void()> atEnd = {});
  // Sets the end values of the tweens running on the group and on the window's transform, without
  // their end steps.
  void CompleteTweens();
  void CompleteGroupTweens();
  // The group is interactable: from Open until a fade-out has ended.
  bool IsShowing() const;
  // The pad's selection is on a usable control of this window: the pad's accept clicks that control,
  // so the window's own accept key stands aside.
  bool HoldsSelection() const;

  // Screen analytics: the visit now, and the time since, in whole seconds (halves to even).
  void ScreenVisit(Analytics::IGameAnalyticsGroup* analytics, Analytics::EScreenType screen);
  void ScreenSpentTime(Analytics::IGameAnalyticsGroup* analytics, Analytics::EScreenType screen);
  double SpentTimeStart() const { return _spentTime; }
  static int RoundSeconds(double seconds);

  // The component of type T on the descendant at `path` (names joined by "/"); a template that
  // lacks it fails naming the template and the path.
  template <typename T>
  T& Require(std::string_view path, std::string_view typeName) const {
    auto* object = FindPath(path);
    T* found = object ? object->template Get<T>() : nullptr;
    if (!found) MissingPart(path, typeName);
    return *found;
  }
  Engine::GameObject* FindPath(std::string_view path) const;

  // A copy of a window's template under the global canvas's child `placeName` ("Windows", or
  // "LevelLoad" for the loading screen).
  static Engine::GameObject& Place(DI::Resolver& resolver, Engine::Engine& engine, const Engine::Prefab& prefab,
                                   std::string_view placeName);

 private:
  // The end of a close: `atEnd`, then not interactable, rays through, inactive.
  void EndClose(const std::function<void()>& atEnd);
  [[noreturn]] void MissingPart(std::string_view path, std::string_view typeName) const;

  Engine::GameObject& _root;
  Tween::TweenSystem& _tweens;
  DI::SignalBus& _signalBus;
  const Engine::ITime& _time;
  ::UI::CanvasGroup* _group = nullptr;
  std::vector<Engine::Subscription> _listeners;
  WindowManager* _manager = nullptr;
  IWindow* _window = nullptr;
  std::weak_ptr<void> _managerLife;
  double _spentTime = 0;
};

}  // namespace Game::UI::Windows
