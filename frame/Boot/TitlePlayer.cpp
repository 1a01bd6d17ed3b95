/*
 * Builds the credits from a packaged text file and scrolls them until they end or a key is
 * pressed. At creation the lines are parsed one by one, and each becomes a copy of the standard
 * block or, when its label is a custom tag, of the custom source at the same index. The copies are
 * stacked from the top, and their total height becomes the height of the scroll content. Update
 * then moves the scroll position from 1 towards 0, and Close disables the component and asks for
 * the menu.
 */
#include "frame/Boot/TitlePlayer.h"

#include <algorithm>
#include <map>

#include "frame/Boot/SceneObjectTemplate.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/di/Resolver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Game::Boot {

namespace {

constexpr float KeyLockSeconds = 2;  // a key closes the credits only after this long
constexpr float EndLockSeconds = 1;  // reaching the end closes them only after this long

std::string_view Trim(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Always returns at least one piece, and keeps empty ones: "a,,b" gives "a", "" and "b", and an
// empty text gives one empty piece. The pieces are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

::UI::Text* TextOf(Engine::GameObject& block, std::string_view child) {
  Engine::GameObject* object = block.Find(child);
  return object ? object->GetInChildren<::UI::Text>(true) : nullptr;
}

}  // namespace

// "Music: A, B" gives the label "Music" and the names "A" and "B". Text after a second colon is
// dropped. A line without a colon gets a single empty name, so Names is never empty.
std::optional<TitlePlayer::CreditsLine> TitlePlayer::ParseLine(std::string_view line) {
  line = Trim(line);
  if (line.empty()) return std::nullopt;
  auto pieces = Split(line, ':');
  CreditsLine result;
  result.Label = std::string(Trim(pieces[0]));
  std::string_view value = pieces.size() > 1 ? Trim(pieces[1]) : std::string_view();
  for (auto name : Split(value, ',')) result.Names.emplace_back(Trim(name));
  return result;
}

const Engine::FieldTable<TitlePlayer>& TitlePlayer::Fields() {
  static const Engine::FieldTable<TitlePlayer> table{
      {
          {"filePath", &TitlePlayer::filePath},
          {"speed", &TitlePlayer::speed},
          {"blockSource", &TitlePlayer::blockSource},
          {"scrollRect", &TitlePlayer::scrollRect},
          {"customTags", &TitlePlayer::customTags},
          {"nextScene", &TitlePlayer::nextScene},
      },
      // The custom sources are objects of the credits scene, authored as a list of references.
      [](TitlePlayer& titles, const Engine::FieldReader& fields) {
        // Order matters: each source belongs to the entry of customTags at the same index.
        for (auto* source : fields.ObjectRefs("customSources")) titles.customSources.emplace_back(source);
      }};
  return table;
}

void TitlePlayer::Construct(DI::Resolver& resolver) {
  _gameManager = &resolver.Resolve<Managers::GameManager::IGameManager>();
  // The handle shows whether the manager's object still exists, which Close checks before using
  // the pointer.
  _gameManagerObject = dynamic_cast<Engine::Component*>(_gameManager);
}

void TitlePlayer::OnCreated() {
  auto lines = _engine.PackagedData().ReadLines(filePath);
  if (!lines) {
    _engine.Log().ErrorF("The credits text {0} is not in the packaged data", filePath);
    // An empty list lets Build run as usual, so the sources are still hidden and the content gets
    // height 0.
    lines.emplace();
  }
  Build(*lines);
  // 1 is the top. It is set after Build, which gives the content its final height.
  if (auto* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void TitlePlayer::Build(const std::vector<std::string>& lines) {
  Engine::GameObject* source = blockSource.Get();
  if (!source) {
    _engine.Log().Error("TitlePlayer: blockSource is not set");
    return;
  }
  // Copies are made the way the scene made their sources, one template per source.
  std::map<const Engine::GameObject*, Engine::Prefab> templates;
  auto copyOf = [&](Engine::GameObject& original) -> Engine::GameObject* {
    // A failed template is stored as null as well, so each source is looked up, and its failure
    // logged, only once.
    auto [entry, isNew] = templates.emplace(&original, nullptr);
    if (isNew) {
      entry->second = SceneObjectTemplate(_engine, original);
      if (!entry->second)
        _engine.Log().ErrorF("TitlePlayer: {0} is not an authored object of a built-in scene; it cannot be copied",
                             original.Path());
    }
    return entry->second ? &_engine.Builder().Instantiate(*entry->second, original.Parent()) : nullptr;
  };
  float top = 0;
  // Blocks stack downwards from the top of their parent; the scroll view's content grows to hold them.
  auto place = [&top](Engine::GameObject& block, int lineCount) {
    auto* rect = block.Get<::UI::RectTransform>();
    if (!rect) return;
    Engine::Vec2 size = rect->SizeDelta();
    // The source's height counts as one line: a block 40 high with 3 names becomes 120 high, and
    // the next block starts at -120.
    size.y *= static_cast<float>(std::max(1, lineCount));
    // Anchored across the parent's top edge with the pivot at the top, so the block hangs down
    // from -top.
    rect->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {rect->SizeDelta().x, size.y});
    top += size.y;
  };
  for (const auto& text : lines) {
    auto line = ParseLine(text);
    if (!line) continue;
    auto tag = std::find(customTags.begin(), customTags.end(), line->Label);
    size_t tagIndex = static_cast<size_t>(tag - customTags.begin());
    // A tag without a matching live source falls through and is shown as an ordinary line.
    if (tag != customTags.end() && tagIndex < customSources.size() && customSources[tagIndex]) {
      // Custom blocks keep their authored height.
      if (auto* custom = copyOf(*customSources[tagIndex])) place(*custom, 1);
      continue;
    }
    Engine::GameObject* block = copyOf(*source);
    // Without a template for the standard block no later ordinary line could be shown either. The
    // steps after the loop still run.
    if (!block) break;
    std::string names;
    // One name per row, matching the height place gives the block for that many names.
    for (size_t i = 0; i < line->Names.size(); ++i) names += (i ? "\n" : "") + line->Names[i];
    if (auto* left = TextOf(*block, "Left")) left->SetText(line->Label);
    if (auto* right = TextOf(*block, "Right")) {
      right->SetText(names);
      // A line with only a label hides its empty right side.
      if (names.empty()) block->Find("Right")->SetActive(false);
    }
    place(*block, static_cast<int>(line->Names.size()));
  }
  // The sources are scene objects themselves and would otherwise show up among their copies.
  source->SetActive(false);
  for (auto& custom : customSources)
    if (custom) custom->SetActive(false);
  auto* scroll = scrollRect.Get();
  if (::UI::RectTransform* content = scroll ? scroll->Content() : nullptr) {
    Engine::Vec2 size = content->SizeDelta();
    content->SetSizeDelta({size.x, top});
  }
}

// Speed is in normalized units per second, so 0.05 takes 20 seconds from top to bottom whatever
// the length of the credits.
void TitlePlayer::Update() {
  float dt = _engine.Time().DeltaTime();
  runTimeout += dt;
  // A key held or pressed during the first 2 seconds does not close the credits.
  if (_engine.Input().AnyPressed && runTimeout > KeyLockSeconds) {
    Close();
    return;
  }
  auto* scroll = scrollRect.Get();
  float position = scroll ? scroll->VerticalNormalizedPosition() : 0;
  if (position > 0) {
    scroll->SetVerticalNormalizedPosition(position - dt * speed);
    // Read back, as the scroll view decides which position it really takes.
    position = scroll->VerticalNormalizedPosition();
  }
  // Without a scroll view the position counts as 0, so the credits close after 1 second.
  if (position <= 0 && runTimeout > EndLockSeconds) Close();
}

void TitlePlayer::Close() {
  // Asks for the menu once.
  if (!Enabled()) return;
  // Disabled before the state change, so that a further call to Close returns at the check above.
  SetEnabled(false);
  if (_gameManager && _gameManagerObject) _gameManager->ChangeState(Managers::GameManager::GameState::Menu);
}

}  // namespace Game::Boot
