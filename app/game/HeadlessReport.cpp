/*
 * Prints the pictures bound on the screen, then the settings record of the saved current level,
 * then the icons of the resources that level shows. The last two are asked for through callbacks,
 * so the code steps engine frames until the answer arrives or the frame limit runs out. Each stage
 * needs the one before it: without a provider or a record the report stops early.
 */
#include "app/game/HeadlessReport.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game {

namespace {

using Managers::LevelSettingsManager::ILevelSettingsProvider;
using Managers::LevelSettingsManager::LevelSettings;

// A pack's settings arrive in a later frame.
constexpr int AnswerFrames = 30;

void PrintLevelSettings(const LevelSettings& s) {
  std::string stock;
  // Stacks are joined with commas, so counts of 5 and 3 give "5 X, 3 Y" with the type names in
  // place of X and Y.
  for (const auto& stack : s.ResourcesOnStart)
    stock += (stock.empty() ? "" : ", ") + std::to_string(stack.ResourceCount) + " " + ToString(stack.ResourceType);
  std::printf("level settings of level %d: full time %d s, gold %d s, silver %d s, %zu goal(s), start stock %s\n",
              s.Level, s.FullTime, s.GoldTime, s.SilverTime, s.GoalDefinitions.size(),
              stock.empty() ? "none" : stock.c_str());
}

void PrintResourceIcons(Engine::Engine& engine, UI::IUIIconLocator& icons, const LevelSettings& settings) {
  for (auto type : settings.VisibleResourceTypes) {
    // Kept apart from `icon` because a null sprite is also an answer and must end the wait.
    bool answered = false;
    std::shared_ptr<const Render::Sprite> icon;
    icons.GetResourceIconAsync(type, [&](std::shared_ptr<const Render::Sprite> sprite) {
      answered = true;
      icon = std::move(sprite);
    });
    // An answer given during the call itself steps no frame. The limit holds per icon, so four
    // types without an answer cost 4 x 30 = 120 frames.
    for (int i = 0; i < AnswerFrames && !answered; ++i) engine.StepFrame();
    if (icon)
      std::printf("resource icon %s: sprite \"%s\", %.0fx%.0f\n", ToString(type).c_str(), icon->Name().c_str(),
                  icon->TextureRect().width, icon->TextureRect().height);
    else
      std::printf("resource icon %s: none\n", ToString(type).c_str());
  }
}

// Atlas sprites carry their names; pictures loaded from files do not.
void PrintAtlasPictures(Engine::Engine& engine) {
  std::vector<std::string> bound, waiting;
  auto note = [&](const std::string& object, const std::shared_ptr<const Render::Sprite>& sprite,
                  const std::optional<Render::AtlasSpriteRef>& ref) {
    // An object that still has an atlas reference is listed as not drawn, whatever its sprite is.
    // A sprite without a name goes in neither list.
    if (ref) waiting.push_back(object + " (" + ref->Atlas + "/" + ref->Name + ")");
    else if (sprite && !sprite->Name().empty()) bound.push_back(object + " (" + sprite->Name() + ")");
  };
  for (auto* image : engine.GetWorld().FindAll<::UI::Image>())
    note(image->GetGameObject().Name(), image->GetSprite(), image->AtlasSprite());
  for (auto* renderer : engine.GetWorld().FindAll<Render::SpriteRenderer>())
    note(renderer->GetGameObject().Name(), renderer->GetSprite(), renderer->AtlasSprite());
  auto print = [](const char* what, const std::vector<std::string>& names) {
    std::string line;
    for (const auto& name : names) line += (line.empty() ? "" : ", ") + name;
    std::printf("%s: %s\n", what, line.empty() ? "none" : line.c_str());
  };
  print("atlas pictures drawn", bound);
  print("atlas pictures not drawn", waiting);
}

}  // namespace

// The pictures are listed before any frame is stepped here, so they show the screen as it was at
// the call.
void PrintContentReport(Engine::Engine& engine, DI::Container& application) {
  PrintAtlasPictures(engine);
  auto* provider = application.TryResolve<ILevelSettingsProvider>();
  if (!provider) {
    std::printf("level settings: no provider\n");
    return;
  }
  // Stays 0 when there is no save manager or no active storage, and level 0 is then what the
  // provider is asked for.
  int level = 0;
  if (auto* saves = application.TryResolve<Managers::SaveManager::ISaveManager>())
    if (auto* storage = saves->GetActiveStorage()) level = storage->GetCurrentLevel();
  std::shared_ptr<LevelSettings> settings;
  bool answered = false;
  provider->GetLevelSettings(level, [&](std::shared_ptr<LevelSettings> record) {
    answered = true;
    settings = std::move(record);
  });
  for (int i = 0; i < AnswerFrames && !answered; ++i) engine.StepFrame();
  if (!settings) {
    // "none" means the provider answered with a null record, "no answer" that the callback did not
    // run within the frame limit.
    std::printf("level settings of level %d: %s\n", level, answered ? "none" : "no answer");
    return;
  }
  PrintLevelSettings(*settings);
  if (auto* icons = application.TryResolve<UI::IUIIconLocator>()) PrintResourceIcons(engine, *icons, *settings);
}

}  // namespace Game
