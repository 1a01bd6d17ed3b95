/*
 * Runs level 3 frame by frame and journals what its producers tell the bars. The constructor
 * enters the level before it subscribes, since the bus belongs to the level's scope. Tests then
 * change rates or fire signals, advance time with Seconds or Frame, and compare the lines Take
 * returns together with the stock from Count. A failed lookup throws with the missing name instead
 * of handing out a null reference.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "kernel/Interactable/IResourceDropSettingsProvider.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "tests/rules/LevelWorld.h"

// Level 3 played headless with its real scope: a bush, a farm (a timed producer) and a tap spot,
// each composed by its own scope from the level scene; and what their states tell the bars.
namespace ProducersTest {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::StateController;
using Journal = std::vector<std::string>;

// Used both to configure the level and to turn seconds into frames; 0.05 makes 10 s equal 200
// frames.
inline constexpr double FrameDelta = 0.05;

inline RulesTest::LevelWorldOptions Options() {
  RulesTest::LevelWorldOptions options;
  options.FrameDelta = FrameDelta;
  return options;
}

class ProducersWorld {
 public:
  // After a fatal failure while entering the level there may be no bus to subscribe to, so Listen
  // is skipped. Signals fired during the entry come before the subscription and leave no line,
  // though their effect on the stock can still be read.
  explicit ProducersWorld(bool startGameplay = true) {
    if (startGameplay)
      world.EnterGameplay(Level);
    else
      world.EnterLevel(Level);
    if (testing::Test::HasFatalFailure()) return;
    Listen();
  }
  static constexpr int Level = 3;

  Engine::GameObject& Object(const std::string& name) {
    auto* object = world.Game->engine->GetWorld().FindByName(name);
    if (!object) throw std::logic_error("level 3 has no object " + name);
    return *object;
  }
  StateController& Facade(const std::string& name) {
    auto* facade = Object(name).Get<StateController>();
    if (!facade) throw std::logic_error(name + " is no interactable object");
    return *facade;
  }
  template <typename T>
  T& StateOf(const std::string& name) {
    // Searches the object's children, because a state is a component of a child object and the
    // facade one of the object itself.
    auto* state = Object(name).GetInChildren<T>(true);
    if (!state) throw std::logic_error(name + " has no state of that kind");
    return *state;
  }
  // Waypoint objects carry a prefix in the scene, so "Farm" looks for "WayPoint_Farm". If that
  // object is missing, Object throws with the prefixed name; the check here catches an object
  // without the component.
  Game::Managers::PathService::WayPoint& Point(const std::string& name) {
    auto* point = Object("WayPoint_" + name).Get<Game::Managers::PathService::WayPoint>();
    if (!point) throw std::logic_error("level 3 has no waypoint " + name);
    return *point;
  }
  Game::Managers::ResourceManager::ResourceManager& Stock() {
    return world.InLevel<Game::Managers::ResourceManager::ResourceManager>();
  }
  int Count(EResourceType type) { return Stock().GetResourceCount(type); }
  DI::SignalBus& Bus() { return world.InLevel<DI::SignalBus>(); }

  // Frames for `seconds` of scaled time.
  void Seconds(double seconds) { world.Step(static_cast<int>(std::lround(seconds / FrameDelta))); }
  void Frame(int frames = 1) { world.Step(frames); }

  // What the bars heard since the last call, in order; with `about`, only what names that object.
  Journal Take(const std::string& about = {}) {
    // The name may close a line, as in "producing stop Farm", or stand inside it, as in "producing
    // start Farm 10s x1", so both places are tried. The surrounding spaces keep "Farm" from
    // matching a longer word. Lines that do not match are dropped too, because the journal is
    // cleared in full.
    Journal out;
    for (std::string& note : Notes)
      if (about.empty() || note.ends_with(" " + about) || note.find(" " + about + " ") != std::string::npos)
        out.push_back(std::move(note));
    Notes.clear();
    return out;
  }

  // Declared before the journal and the subscriptions, so it is destroyed after them and the bus
  // outlives the handlers.
  RulesTest::LevelWorld world{Options()};
  Journal Notes;

 private:
  template <typename S, typename F>
  void On(F&& describe) {
    // describe is copied into the handler, because the formatter passed to On is a temporary. The
    // captured this ties the handler to the address of this world.
    _subscriptions.push_back(Bus().Subscribe<S>([this, describe](const S& s) { Notes.push_back(describe(s)); }));
  }
  // Takes the game object rather than the state, since the signals keep their state under
  // different field names. Callers turn a null state into a null object, and that or a missing
  // parent gives "-".
  static std::string NameOf(const Engine::GameObject* object) {
    return object && object->Parent() ? object->Parent()->Name() : "-";
  }
  void Listen() {
    namespace PB = Game::UI::ProducingBar::Signals;
    namespace RB = Game::UI::RoundBar::Signals;
    // The name comes before the numbers here, which is why Take also has to look inside the line.
    // A 10 s cycle at normal rate reads "producing start Farm 10s x1".
    On<PB::ProducingStartSignal>([](const auto& s) {
      return fmt::format("producing start {} {:g}s x{:g}", NameOf(s.State ? s.State->GetGameObject() : nullptr),
                         s.Value, s.Speed);
    });
    On<PB::ProducingStopSignal>(
        [](const auto& s) { return "producing stop " + NameOf(s.State ? s.State->GetGameObject() : nullptr); });
    On<PB::ProducingSpeedChangedSignal>([](const auto& s) {
      return fmt::format("producing speed {} x{:g}", NameOf(s.State ? s.State->GetGameObject() : nullptr), s.Value);
    });
    On<RB::RestoreableTapStartSignal>([](const auto& s) {
      return fmt::format("round start {} {:g}s x{:g}",
                         NameOf(s.ResourceTapProviderState ? s.ResourceTapProviderState->GetGameObject() : nullptr),
                         s.Value, s.Speed);
    });
    On<RB::RestoreableTapStopSignal>([](const auto& s) {
      return "round stop " +
             NameOf(s.ResourceTapProviderState ? s.ResourceTapProviderState->GetGameObject() : nullptr);
    });
    On<RB::RestoreableTapHideSignal>([](const auto& s) {
      return fmt::format("round {} {}", s._isShowing ? "hide" : "show",
                         NameOf(s.ResourceTapProviderState ? s.ResourceTapProviderState->GetGameObject() : nullptr));
    });
    // This signal holds its source in State, unlike the other round-bar signals, which use
    // ResourceTapProviderState.
    On<RB::RestoreableTapSpeedChangedSignal>([](const auto& s) {
      return fmt::format("round speed {} x{:g}", NameOf(s.State ? s.State->GetGameObject() : nullptr), s.Value);
    });
  }
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace ProducersTest
