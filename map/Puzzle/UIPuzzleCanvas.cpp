/*
 * Fills the two texts of the puzzle screen once, at Construct, from the active storage's chapter.
 * The header's key is the authored prefix followed by the chapter number, while the board's name
 * uses a fixed key.
 */
#include "map/Puzzle/UIPuzzleCanvas.h"

#include <fmt/format.h>

#include "frame/DevModeManager/DevModeManager.h"
#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/FieldReader.h"
#include "platform/di/Resolver.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::Puzzle {

void UIPuzzleCanvas::Load(UIPuzzleCanvas& canvas, const Engine::FieldReader& fields) {
  // The present value is passed as the fallback, so a canvas without this field keeps the default
  // prefix.
  canvas._localKitPreffix = fields.String("_localKitPreffix", canvas._localKitPreffix);
  if (fields.Has("_puzzleHeaderText")) canvas._puzzleHeaderText = fields.ComponentRef<::UI::Text>("_puzzleHeaderText");
  if (fields.Has("_puzzleName")) canvas._puzzleName = fields.ComponentRef<::UI::Text>("_puzzleName");
}

void UIPuzzleCanvas::Construct(DI::Resolver& r) {
  // The handles set by Load are resolved here and handed on as plain pointers; either may be null,
  // and that text is then skipped.
  Construct(r.Resolve<Localization::LocalizationSystem>(), r.TryResolve<Helpers::DevModeManager::DevModeManager>(),
            r.Resolve<Managers::SaveManager::ISaveManager>(), _puzzleHeaderText.Get(), _puzzleName.Get());
}

void UIPuzzleCanvas::Construct(Localization::LocalizationSystem& localizationSystem, Helpers::DevModeManager::DevModeManager*,
                               Managers::SaveManager::ISaveManager& saveManager, ::UI::Text* puzzleHeaderText,
                               ::UI::Text* puzzleName) {
  _puzzleHeaderText = puzzleHeaderText;
  _puzzleName = puzzleName;
  const auto* storage = saveManager.GetActiveStorage();
  // Chapters count from 0, which also stands in when no storage is active. With the default
  // prefix, chapter 2 gives the key "ui.puzzle.name.2".
  const int chapter = storage ? storage->GetCurrentChapter() : 0;
  if (puzzleHeaderText) puzzleHeaderText->SetText(localizationSystem._(fmt::format("{0}{1}", _localKitPreffix, chapter)));
  if (puzzleName) puzzleName->SetText(localizationSystem._("ui.window.puzzle.header"));
}

}  // namespace Game::UI::Puzzle
