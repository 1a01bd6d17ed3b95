#pragma once
#include <functional>
#include <string>

namespace Engine {
class Engine;
class HeadlessBackend;
}  // namespace Engine
namespace UI {
class Button;
class RectTransform;
}
namespace Game::UI::Windows {
class WindowManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Tests::Utils {

// A new player's way past the first launch in a headless run, through the headless back end as a
// player would: in the create-profile window the proposed name is typed into the empty field and
// the create button tapped; in the difficulty window that follows, OK (the difficulty proposed).
// Windows still fading are waited for. With a real window it does nothing: the player answers.
class FirstLaunchTapper {
 public:
  static constexpr const char* ProposedName = "Traveller";

  // `print` hears each action ("first launch: tapped create"), when given. Without `touches` (a
  // world whose interface is neither laid out nor routed) the same steps go straight to the field
  // and the buttons.
  FirstLaunchTapper(Engine::Engine& engine, UI::Windows::WindowManager& windows,
                    Managers::SaveManager::ISaveManager& saves, std::function<void(const std::string&)> print = {},
                    bool touches = true);
  // Call once before each frame.
  void BeforeFrame();
  // The first launch is behind: the game stored it, and neither window is up.
  bool Done() const;

 private:
  void Tap(const std::string& what, ::UI::Button* button, const ::UI::RectTransform& rect);
  void Report(const std::string& action);

  Engine::Engine& _engine;
  Engine::HeadlessBackend* _backend;  // none with a real window
  UI::Windows::WindowManager& _windows;
  Managers::SaveManager::ISaveManager& _saves;
  std::function<void(const std::string&)> _print;
  bool _touches = true;
  bool _pressed = false;
  float _x = 0, _y = 0;
  int _wait = 0;
};

// Steps `engine` with the tapper until the first launch is behind or `maxFrames` have run; true
// when it is behind.
bool PassFirstLaunch(Engine::Engine& engine, UI::Windows::WindowManager& windows,
                     Managers::SaveManager::ISaveManager& saves, int maxFrames,
                     std::function<void(const std::string&)> print = {}, bool touches = true);

}  // namespace Game::Tests::Utils
