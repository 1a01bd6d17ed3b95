/*
 * Sets up the game's menu for shop tests, with known prices and direct access to the wallet.
 * ShopKit builds its world from an altered copy of the menu scene, boots it, and takes the
 * container that belongs to the menu's canvas; the wallet's accessors go through that container. A
 * test therefore has to check Ready() before using them. FakeDrops keeps the callbacks of dropped
 * bonus icons until the test calls Land, so the state before and after a landing can be checked
 * separately.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/FXDroppableItem/IFXDroppableItemManager.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/CoinMarket/CoinMarket.h"
#include "rules/LifesManager/LifesManager.h"
#include "tests/windows/LevelWindowsKit.h"

namespace WindowsTest {

// Bonus icons that land when the test says so, one callback per icon.
struct FakeDrops final : Game::FX::IFXDroppableItemManager {
  struct Drop {
    Engine::Vec3 From;
    Game::Managers::BonusManager::BonusType Type;
    int Count;
    std::function<void()> OnEach;
  };
  std::vector<Drop> Bonuses;
  // Only records the request. Nothing is called back here, so whatever waits for the icons stays
  // undone until Land.
  void DropBonus(Engine::Vec3 position, Game::Managers::BonusManager::BonusType type, int count,
                 std::function<void()> callback) override {
    Bonuses.push_back({position, type, count, std::move(callback)});
  }
  // Coin drops are swallowed and neither callback is called, so code that waits for coins to land
  // would not go on.
  void DropCoins(Engine::Vec3, int, std::function<void()>, std::function<void()>) override {}
  // Calls the callback once per icon, without comparing with Count: of a drop of 3, Land(0, 1)
  // lands one and leaves two in the air. An index that was never recorded throws from at().
  void Land(size_t drop, int icons) {
    for (int i = 0; i < icons; ++i) Bonuses.at(drop).OnEach();
  }
};

// The game booted to its menu, whose scene carries the wallet (lives, coins, the coin market, the
// bonuses) and the shop windows; the menu's hammer pack is one of three for 100 coins here.
struct ShopKit {
  // These two must match the pack that Options() writes into the menu scene; change them together.
  static constexpr int HammerPack = 3;
  static constexpr int HammerPrice = 100;
  static constexpr int LifePrice = 50;

  FrameTest::FrameTestWorld World{Options()};
  // Not owned, and null until the constructor has found the menu's canvas.
  DI::Container* Menu = nullptr;
  std::vector<Game::Managers::AudioManager::EUIAudioClip> Sounds;
  // Declared after Sounds, so the subscription ends before the list it fills is destroyed.
  DI::Subscription Hearing;

  ShopKit() {
    World.BootToMenu();
    // A fatal failure inside BootToMenu only returns from that call, so it is asked for here. The
    // world's logged errors are then added to the test's output, and Menu stays null.
    if (testing::Test::HasFatalFailure()) {
      for (const auto& entry : World.Log->Entries())
        if (entry.Level == Engine::LogLevel::Error) ADD_FAILURE() << entry.Text;
      return;
    }
    Engine::GameObject* canvas = World.engine->GetWorld().FindByName("MenuCanvas");
    if (!canvas) {
      ADD_FAILURE() << "no menu";
      return;
    }
    Menu = World.contexts->ContainerFor(*canvas);
    Hearing = Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this](const Game::Managers::AudioManager::Signals::UIAudioPlaySignal& s) { Sounds.push_back(s.AudioClip); });
  }
  static FrameTest::WorldOptions Options() {
    FrameTest::WorldOptions options = BootedWorld::Options();
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/scenes/menu.json");
    std::stringstream read;
    read << in.rdbuf();
    std::string menu = read.str();
    const std::string from = R"({"BonusType": "MultifunctionalHammer", "Count": 1, "Price": 40})";
    // The search is for the exact text, spaces included. If it isn't found, also when the file
    // could not be read, a failure is recorded and the scene is passed on unchanged. That failure
    // is not fatal, so Ready() does not notice it.
    const auto at = menu.find(from);
    if (at == std::string::npos) ADD_FAILURE() << "the menu's hammer pack moved";
    else menu.replace(at, from.size(), R"({"BonusType": "MultifunctionalHammer", "Count": 3, "Price": 100})");
    // The altered scene is handed over as text in place of the file's content; the file on disk is
    // not written.
    options.Files = {{"scenes/menu.json", menu}};
    return options;
  }
  bool Ready() const { return Menu && !testing::Test::HasFatalFailure(); }
  // Frames of the world's 1/30 s.
  static int FramesOf(double seconds) { return static_cast<int>(seconds * 30 + 0.5); }

  template <typename T>
  T& InMenu() {
    return Menu->Resolve<T>();
  }
  DI::SignalBus& Bus() { return Menu->Resolve<DI::SignalBus>(); }
  Game::Managers::CoinManager::CoinManager& Coins() { return InMenu<Game::Managers::CoinManager::CoinManager>(); }
  Game::Managers::LifesManager::LifesManager& Lifes() { return InMenu<Game::Managers::LifesManager::LifesManager>(); }
  Game::Managers::BonusManager::BonusManager& Bonuses() { return InMenu<Game::Managers::BonusManager::BonusManager>(); }
  int Hammers() {
    return Bonuses().GetBonus(Game::Managers::BonusManager::BonusType::MultifunctionalHammer).Settings().CountBonus;
  }
  void SetCoins(int count) {
    // Empties the wallet first, so the result doesn't depend on what was there: 40 coins go to 0
    // and then to the wanted number.
    Coins().Decrease(Coins().GetCount());
    Coins().Increase(count, true);
  }
  std::string Text(const std::string& key) { return World.Resolve<Game::Localization::LocalizationSystem>()._(key); }
  bool IsOpen(const Game::UI::Windows::IWindow& window) {
    for (auto* open : World.Windows().OpenedWindows)
      if (open == &window) return true;
    return false;
  }
  // Presses the button by a direct call, with no touch and no step of the world. With a wrong path
  // only this helper returns, and the test goes on.
  static void Click(const Engine::Component& window, const char* path) {
    Engine::GameObject* object = window.GetGameObject().Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->Get<UI::Button>()->Click();
  }
};

}  // namespace WindowsTest
