#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenHandle.h"

namespace DI {
class Container;
}
namespace Engine {
class ILog;
}
namespace Render {
class RendererComponent;
}
namespace Tween {
class TweenSystem;
}

namespace Game::Entities::Interactable {

// The object's shader animator: a one-second glint that sweeps across the object, an endless soft
// flash, and a fade of the whole object. It writes the parameters of the interactable sprite shader
// into one property block per renderer and applies the block to its renderer at every tween step,
// so what a renderer draws is always what its overrides say.
//
// Per renderer it keeps at most one sequence at a time (its slot): a glint or a flash. A renderer
// whose material lacks "_Flash" is reported once and left out of the glints and flashes.
class MaterialAnimator {
 public:
  static constexpr size_t KeptCount = 64;
  static constexpr const char* HighlightU = "_HighlightU";
  static constexpr const char* HighlightV = "_HighlightV";
  static constexpr const char* HighlightVisibility = "_HighlightVisibility";
  static constexpr const char* Flash = "_Flash";
  static constexpr const char* SpriteBounds = "_SpriteBounds";
  static constexpr const char* Color = "_Color";
  static constexpr float FlashStrength = 0.35f;

  // An object without renderers (or without a tween system): every call is only noted.
  MaterialAnimator();
  // `renderers`: the object's renderers except particle renderers; the tween system and the log
  // must outlive the animator.
  MaterialAnimator(std::vector<Render::RendererComponent*> renderers, Tween::TweenSystem& tweens, Engine::ILog& log);
  // Kills what still plays: a tween must not write through a gone animator.
  virtual ~MaterialAnimator();
  MaterialAnimator(const MaterialAnimator&) = delete;
  MaterialAnimator& operator=(const MaterialAnimator&) = delete;

  // Binds the renderers (for the animator only) and the animator, one per object, made when a state
  // first asks for it.
  static void Bind(DI::Container& container, std::vector<Render::RendererComponent*> renderers,
                   Tween::TweenSystem& tweens, Engine::ILog& log);

  // One glint on every renderer that is not being animated.
  virtual void PunchHighlight();
  // The flashing loop of the gamepad target frame, on every renderer: it ends what the renderer
  // played before and takes its slot.
  virtual void StartTargetFlashing();
  // Stops every flash (completing it) and puts "_Flash" back to 0; the stopped sequences stay
  // listed until the next flash is started.
  virtual void StopTargetFlashing();
  // An endless flash on each renderer not already animating.
  virtual void StartFlashing();
  // As StopTargetFlashing, and forgets the stopped sequences.
  virtual void StopFlashing();
  // White with alpha `alpha` on every renderer.
  virtual void SetAlpha(float alpha);

  // The latest calls, newest last (at most KeptCount): what the object was asked to play.
  const std::vector<std::string>& Calls() const { return _calls; }
  // The flashing sequences started and not forgotten.
  const std::vector<Tween::Sequence>& SequencesFlashing() const { return _sequencesFlashing; }
  // What animates renderer `index` now (its glint or its flash); an inactive handle when nothing does.
  const Tween::TweenHandle& SequenceOf(size_t index) const { return _sequences.at(index); }
  // The message for a renderer whose material lacks "_Flash".
  static std::string MissingFlashMessage(const std::string& renderer);

 private:
  Render::RendererComponent* RendererAt(size_t index) const;
  bool IsAnimatable(size_t index) const;
  // Writes one float into the renderer's block and applies the block.
  void Write(size_t index, int32_t id, float value);
  float Read(size_t index, int32_t id) const { return _propertyBlocks[index].GetFloat(id); }
  void RefreshBlock(size_t index);
  Tween::TweenHandle MakeGlint(size_t index);
  Tween::Sequence MakeFlash(size_t index);
  void AddFlashing(const Tween::Sequence& sequence);
  void StopAllFlashing();
  void Note(std::string call);

  std::vector<Render::PropertyBlock> _propertyBlocks;
  std::vector<Engine::Handle<Engine::Object>> _renderers;
  std::vector<bool> _hasFlash;
  std::vector<Tween::TweenHandle> _sequences;
  std::vector<Tween::Sequence> _sequencesFlashing;
  // Each renderer's glint: where it started (read at its first step), the renderer it writes (alive
  // while its tween runs), the ease it runs on, and where its three values sit in the block, so a
  // step writes them without a search.
  struct Glint {
    float Visibility = 0, U = 0, V = 0;
    Render::RendererComponent* Renderer = nullptr;
    Tween::Ease Curve{};
    uint32_t VisibilityAt = ~uint32_t{0}, UAt = ~uint32_t{0}, VAt = ~uint32_t{0};
  };
  void StepGlint(size_t index, float t);
  std::vector<Glint> _glints;
  int32_t _highlightUHash = 0;
  int32_t _highlightVHash = 0;
  int32_t _highlightVisibilityHash = 0;
  int32_t _flashHash = 0;
  int32_t _spriteBoundsHash = 0;
  int32_t _colorHash = 0;
  Tween::TweenSystem* _tweens = nullptr;
  std::vector<std::string> _calls;
};

}  // namespace Game::Entities::Interactable
