/*
 * Lets a test of the map check which window was asked for, and with what arguments, while no
 * window opens. The constructor makes one component of each window type in the given world and
 * files its address under a name. A request arrives in ShowWindow with such an address, which is
 * turned back into the name and appended to a list that the tests read, either directly or through
 * the two helpers. Only pointers are kept here, so the world has to stay alive for as long as the
 * windows are used.
 */
#pragma once
#include <any>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "kernel/WindowManager/IWindowManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/ComingSoonWindow/ComingSoonWindow.h"
#include "windows/GenericErrorWindow/GenericErrorWindow.h"
#include "windows/LoadingPackWindow/LoadingPackWindow.h"
#include "windows/NetworkErrorWindow/NetworkErrorWindow.h"
#include "windows/UpdateWindow/UpdateWindow.h"

namespace MapTest {

// The windows the map's launches may open, as bare components (never shown for real), and a window
// manager that only writes down which of them was asked for, with its arguments.
class RecordingWindowManager final : public Game::UI::Windows::IWindowManager {
 public:
  struct Shown {
    std::string Window;
    std::vector<std::any> Args;
  };

  explicit RecordingWindowManager(Engine::World& world) {
    namespace W = Game::UI::Windows;
    Add<W::ComingSoonWindow::ComingSoonWindow>(world, "ComingSoonWindow");
    Add<W::UpdateWindow::UpdateWindow>(world, "UpdateWindow");
    Add<W::GenericErrorWindow::GenericErrorWindow>(world, "GenericErrorWindow");
    Add<W::NetworkErrorWindow::NetworkErrorWindow>(world, "NetworkErrorWindow");
    Add<W::LoadingPackWindow::LoadingPackWindow>(world, "LoadingPackWindow");
    Add<W::BriefingWindow::BriefingWindow>(world, "BriefingWindow");
  }

  // The names of the windows asked for, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Shown& s : ShownWindows) names.push_back(s.Window);
    return names;
  }
  // The string arguments of the last window asked for.
  std::vector<std::string> LastTexts() const {
    std::vector<std::string> texts;
    // Calling back() on an empty vector is undefined, so with nothing asked for the answer is an
    // empty list.
    if (ShownWindows.empty()) return texts;
    // The pointer form of any_cast gives null on another type instead of throwing, so numbers and
    // the like are skipped. The type must match exactly: a text passed as const char* is left out
    // too.
    for (const std::any& a : ShownWindows.back().Args)
      if (const auto* s = std::any_cast<std::string>(&a)) texts.push_back(*s);
    return texts;
  }

  // Hiding leaves the record as it is, so a window asked for and then hidden still counts in
  // ShownWindows.
  void Hide(Game::UI::Windows::IWindow&) override {}
  const std::vector<Game::UI::Windows::IWindow*>& GetOpenedWindows() const override { return _opened; }
  // Stays false even after ShowWindow, in step with _opened, which is never filled.
  bool HasOpenedWindows() const override { return false; }
  bool IsTutorialWindowShowing() const override { return false; }

  std::vector<Shown> ShownWindows;

 protected:
  void ShowWindow(Game::UI::Windows::IWindow& window, const std::vector<std::any>& args) override {
    // at() throws std::out_of_range for a window the constructor did not make, so a stray request
    // fails loudly and is not recorded without a name.
    ShownWindows.push_back({_names.at(&window), args});
  }
  const std::vector<Game::UI::Windows::IWindow*>& RegisteredWindows() const override { return _registered; }
  // Nothing is remembered below, so the answer is null for every type.
  void* KnownWindow(const std::type_info&) const override { return nullptr; }
  void RememberWindow(const std::type_info&, void*) const override {}

 private:
  template <typename T>
  void Add(Engine::World& world, const std::string& name) {
    T& window = world.Create(name).Add<T>();
    _registered.push_back(&window);
    // The key is the address as an IWindow, the same form in which ShowWindow receives it. The
    // conversion from T matters, since a base's address can differ from that of the whole object.
    _names[&window] = name;
  }

  std::vector<Game::UI::Windows::IWindow*> _registered;
  std::vector<Game::UI::Windows::IWindow*> _opened;
  std::map<const Game::UI::Windows::IWindow*, std::string> _names;
};

}  // namespace MapTest
