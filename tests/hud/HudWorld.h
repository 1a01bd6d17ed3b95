#pragma once
// Level 0 of the packaged game in play, with the HUD its scene installs, over the real level rules,
// the bundle's icon locator and the packaged atlases.
#include <gtest/gtest.h>

#include <string>

#include "frame/Canvases/UIGameCanvas.h"
#include "hud/UIGoalDisplay/UIGoalDisplay.h"
#include "hud/UIGoalDisplay/UIGoalDisplaySlot.h"
#include "hud/UIResourceDisplay/UIResourceDisplay.h"
#include "hud/UIResourceDisplay/UIResourceDisplaySlot.h"
#include "hud/UITimeDisplay/UITimeDisplay.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/frame/EditionBootScene.h"
#include "tests/rules/LevelWorld.h"

namespace HudTest {

struct HudWorld {
  explicit HudWorld(RulesTest::LevelWorldOptions options = {}) : Level(std::move(options)) {}

  // In Gameplay on `level`; false (with a failure) when the level did not get there.
  bool Play(int level = 0) {
    Level.EnterGameplay(level);
    if (testing::Test::HasFatalFailure()) return false;
    Level.Step(2);  // the icons are answered once the atlas is in
    return true;
  }
  template <typename T>
  T& In() {
    return Level.InLevel<T>();
  }
  Engine::GameObject& Canvas() { return In<Game::UI::UIGameCanvas>().GetGameObject(); }
  Engine::GameObject& Node(const char* path) {
    Engine::GameObject* node = Canvas().Find(path);
    if (!node) throw std::logic_error(std::string("no HUD node ") + path);
    return *node;
  }
  Game::UI::UIResourceDisplay& Stock() { return In<Game::UI::UIResourceDisplay>(); }
  Game::UI::UIGoalDisplay& Goals() { return In<Game::UI::UIGoalDisplay>(); }
  Game::UI::UITimeDisplay& Time() { return In<Game::UI::UITimeDisplay>(); }
  void Step(int frames = 1) { Level.Step(frames); }

  RulesTest::LevelWorld Level;
};

// The packaged game as shipped, or booted from a boot scene of the Dalvo edition (four chapters).
inline RulesTest::LevelWorldOptions EditionOptions(bool dalvo) {
  RulesTest::LevelWorldOptions options;
  if (dalvo) options.Files.push_back(FrameTest::BootSceneOfEdition("Dalvo", FrameTest::BuiltContent::Get().Data()));
  return options;
}

inline std::string TextOf(const UI::Text* text) { return text ? text->GetText() : std::string("(no text)"); }
inline std::string SpriteOf(const UI::Image* image) {
  return image && image->GetSprite() ? image->GetSprite()->Name() : std::string("(none)");
}

}  // namespace HudTest
