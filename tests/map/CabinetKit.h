/*
 * Drives the real cabinet screen for tests. Open has to come first: it writes the level records,
 * switches the game from its menu to the cabinet, waits for the scene and then listens for the
 * screen's sounds. The lookups for the canvas, its container, the items and the controller find
 * something only once that scene is loaded. They search anew on each call, so a test keeps no
 * references across a scene change by way of this kit.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/GameManager/GameState.h"
#include "map/Cabinet/CabinetController.h"
#include "map/Cabinet/UiCabinetIntemController.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "rules/CabinetManager/CabinetManager.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "tests/map/LaunchButtonsKit.h"
#include "windows/CabinetConfirmWindow/CabinetConfirmWindow.h"

namespace MapTest {

// The packaged game's cabinet screen, reached from its menu on a profile with level records of the
// given stars (level 0 first), and what the screen's parts did.
struct CabinetKit : LaunchButtonsKit {
  // Filled in order of playing, from the moment Open has subscribed. Open does not empty it, so
  // sounds from an earlier visit remain.
  std::vector<Game::Managers::AudioManager::EUIAudioClip> Sounds;
  // Declared after Sounds and so destroyed before it, because the subscribed callback writes into
  // that list.
  std::vector<DI::Subscription> Listening;

  std::string ProfileName() {
    return World->Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorageReference()->DisplayName;
  }
  void Record(const std::vector<int>& stars) {
    auto& records = World->Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
    // The position in the list is the level number: {3, 1} records three stars for level 0 and one
    // for level 1. The records go to the active profile's name.
    for (size_t level = 0; level < stars.size(); ++level)
      records.LevelCompleted(static_cast<int>(level), stars[level], 100, ProfileName(), 30);
  }
  // From the menu into the cabinet; false when its scene did not come up.
  bool Open(const std::vector<int>& stars = {}) {
    if (!Ready()) return false;
    // Before the state change, so that the cabinet comes up with these stars already on record.
    Record(stars);
    World->Manager().ChangeState(Game::Managers::GameManager::GameState::Cabinet);
    // Waits for both conditions, since the scene system being ready does not by itself say that
    // the cabinet is the scene it has loaded.
    if (!World->RunUntil([&] { return World->Scenes().IsReady() && World->engine->Scenes().IsLoaded("cabinet"); }, 600))
      return false;
    World->Step();
    Listening.clear();
    // The signal bus comes from the cabinet's own container, which exists only once the canvas is
    // there. The callback holds this kit's address, so the kit must stay where it is while
    // subscribed.
    Listening.push_back(Scope().Resolve<DI::SignalBus>().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this](const Game::Managers::AudioManager::Signals::UIAudioPlaySignal& s) { Sounds.push_back(s.AudioClip); }));
    return true;
  }
  Engine::GameObject& Object(const std::string& name) {
    Engine::GameObject* object = World->engine->GetWorld().FindByName(name);
    // Throws with the name, so a test stops at the missing object and does not go on with a null
    // pointer.
    if (!object) throw std::runtime_error("no " + name);
    return *object;
  }
  DI::Container& Scope() {
    DI::Container* scope = World->contexts->ContainerFor(Object("CabinetCanvas"));
    if (!scope) throw std::runtime_error("no cabinet scope");
    return *scope;
  }
  Game::Managers::Cabinet::CabinetManager& Cabinet() { return Scope().Resolve<Game::Managers::Cabinet::CabinetManager>(); }
  Game::UI::Windows::CabinetConfirmWindow::CabinetConfirmWindow& Confirm() {
    return World->Windows().GetWindow<Game::UI::Windows::CabinetConfirmWindow::CabinetConfirmWindow>();
  }
  // Searches below the canvas only, for the interface side of an item. Its picture in the room is
  // a separate object, which Look finds.
  Game::UI::Cabinet::UiCabinetIntemController& Item(const std::string& name) {
    auto* item = Object("CabinetCanvas").Find(name)->Get<Game::UI::Cabinet::UiCabinetIntemController>();
    if (!item) throw std::runtime_error("no item " + name);
    return *item;
  }
  Game::UI::Cabinet::CabinetController& Controller() {
    return *Object("CabinetController").Get<Game::UI::Cabinet::CabinetController>();
  }
  // The alpha of the item's old and of its new sprite, in the room.
  float OldAlpha(const std::string& name) { return Look(name, "Old"); }
  float NewAlpha(const std::string& name) { return Look(name, "New"); }
  // The room object carries the item's name plus "Item", with one child for each look: for an item
  // X it reads the colour of "Old" or "New" below "XItem".
  float Look(const std::string& name, const std::string& look) {
    return Object(name + "Item").Find(look)->Get<Render::SpriteRenderer>()->GetColor().a;
  }
  UI::EventSystem& Events() { return *World->engine->GetWorld().FindAll<UI::EventSystem>().front(); }
  std::string Text(const std::string& key) { return World->Resolve<Game::Localization::LocalizationSystem>()._(key); }
  // Time passes in whole frames, so the seconds are turned into a frame count first.
  void StepSeconds(double seconds) { World->Step(FramesOf(seconds)); }
};

}  // namespace MapTest
