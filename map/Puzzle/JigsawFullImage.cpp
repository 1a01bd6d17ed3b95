/*
 * Decides at construction whether a chapter's finished picture is visible, and fades it in when
 * the jigsaw is completed. The chapter is read from the object's name and looked up for the active
 * profile; an unfinished chapter makes the sprite transparent. Complete later runs a routine that
 * raises the alpha frame by frame.
 */
#include "map/Puzzle/JigsawFullImage.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/render/SpriteRenderer.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/SaveStorageReference.h"

namespace Game::Entities::Puzzle {

void JigsawFullImage::Construct(DI::Resolver& r) {
  Construct(r.Resolve<Managers::SaveManager::ISaveManager>(), r.Resolve<Managers::PuzzleManager::PuzzleManager>());
}

void JigsawFullImage::Construct(Managers::SaveManager::ISaveManager& saveManager,
                                Managers::PuzzleManager::PuzzleManager& puzzleManager) {
  const std::string& name = GetGameObject().Name();
  int chapter = 0;
  const auto end = name.find('_');
  // Without an underscore, find gives npos and the whole name is taken, so both "2_Sky" and "2"
  // mean chapter 2.
  const std::string_view digits = std::string_view(name).substr(0, end);
  const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), chapter);
  // The number must fill the whole prefix: "2a_Sky" stops at the "a" and is refused, and so is an
  // empty prefix.
  if (error != std::errc() || stop != digits.data() + digits.size()) {
    GetWorld().Log().ErrorF("The jigsaw picture {0} does not begin with its chapter: it stays hidden", name);
    SetAlpha(0);
    return;
  }
  auto reference = saveManager.GetActiveStorageReference();
  // With no active save the profile name is empty, and the lookup is made with that.
  const std::string profile = reference ? reference->DisplayName : std::string();
  // A finished jigsaw shows the picture as it was authored.
  if (!puzzleManager.IsPuzzleCompleted(profile, chapter)) {
    if (auto* sprite = GetGameObject().Get<Render::SpriteRenderer>()) sprite->SetColor({1, 1, 1, 0});
  }
}

void JigsawFullImage::Complete() {
  // A fade still running is stopped first, otherwise two routines would write the same alpha in
  // turn.
  if (_fade) GetWorld().Routines().Stop(_fade);
  _fade = GetWorld().Routines().Start(_Complete(), this);
}

bool JigsawFullImage::IsFading() const { return _fade && GetWorld().Routines().IsRunning(_fade); }

Engine::Routine JigsawFullImage::_Complete() {
  float alpha = 0;
  SetAlpha(alpha);
  while (alpha < 1) {
    co_await Engine::NextFrame{};
    // Alpha grows by the seconds passed, so the fade takes one second at any frame rate. Frames of
    // 0.4 s give 0.4, 0.8 and then 1, where min cuts off the excess.
    alpha = std::min(1.0f, alpha + GetWorld().Time().DeltaTime());
    SetAlpha(alpha);
  }
}

// Reads the colour back and changes only its alpha, so the tint survives the fade.
void JigsawFullImage::SetAlpha(float alpha) {
  auto* sprite = GetGameObject().Get<Render::SpriteRenderer>();
  if (!sprite) return;
  Engine::Color color = sprite->GetColor();
  color.a = alpha;
  sprite->SetColor(color);
}

}  // namespace Game::Entities::Puzzle
