#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Engine;
class GameObject;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace UI {
class ScrollRect;
}
namespace Game::Managers::GameManager {
class IGameManager;
}

namespace Game::Boot {

// The credits: the packaged text, one block per line, scrolled up slowly; at the end, or on a key
// after the first two seconds, back to the menu.
class TitlePlayer final : public Engine::Component, public Context::IInjectable {
 public:
  // One line of the credits text.
  struct CreditsLine {
    std::string Label;
    std::vector<std::string> Names;
  };
  // Trimmed; cut at ':' into label and value (no ':' leaves the value empty, pieces after a second ':'
  // are dropped); the value cut at ',' into trimmed names. An empty line gives none.
  static std::optional<CreditsLine> ParseLine(std::string_view line);

  explicit TitlePlayer(Engine::Engine& engine) : _engine(engine) {}

  std::string filePath = "Titles/titles.txt";
  float speed = 0.015f;  // scroll units per second
  // The source of every block: an object of the credits scene with the children "Left" and "Right",
  // each holding a text. The blocks are copies of it under its parent; it is hidden once they are
  // made.
  Engine::Handle<Engine::GameObject> blockSource;
  Engine::Handle<::UI::ScrollRect> scrollRect;
  // A line whose label is customTags[i] places a copy of customSources[i] (an object of the scene,
  // copied under its own parent and hidden afterwards) instead of a block.
  std::vector<std::string> customTags;
  std::vector<Engine::Handle<Engine::GameObject>> customSources;
  float runTimeout = 0;  // seconds since creation
  std::string nextScene = "mainmenu";

  void Construct(DI::Resolver& resolver) override;
  void OnCreated() override;
  void Update() override;

  // Authored: the fields above by their names, but "customSources", a list of object references
  // read after the table, and "runTimeout".
  static const Engine::FieldTable<TitlePlayer>& Fields();

 private:
  void Build(const std::vector<std::string>& lines);
  void Close();

  Engine::Engine& _engine;
  // The game manager lives on its own object; the handle notices when that object is gone.
  Engine::Handle<Engine::Component> _gameManagerObject;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
};

}  // namespace Game::Boot
