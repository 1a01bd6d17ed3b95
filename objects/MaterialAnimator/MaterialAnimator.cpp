#include "objects/MaterialAnimator/MaterialAnimator.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/render/RendererComponent.h"
#include "platform/render/Shader.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Entities::Interactable {

namespace {

constexpr float GlintSeconds = 1.0f;
constexpr float GlintHalfSeconds = 0.5f;
constexpr float FlashHalfSeconds = 0.5f;

// What the animator is given: the object's renderers, for the animator alone.
struct AnimatedRenderers {
  std::vector<Render::RendererComponent*> Renderers;
};

}  // namespace

MaterialAnimator::MaterialAnimator()
    : _highlightUHash(Render::PropertyToId(HighlightU)),
      _highlightVHash(Render::PropertyToId(HighlightV)),
      _highlightVisibilityHash(Render::PropertyToId(HighlightVisibility)),
      _flashHash(Render::PropertyToId(Flash)),
      _spriteBoundsHash(Render::PropertyToId(SpriteBounds)),
      _colorHash(Render::PropertyToId(Color)) {}

MaterialAnimator::MaterialAnimator(std::vector<Render::RendererComponent*> renderers, Tween::TweenSystem& tweens,
                                   Engine::ILog& log)
    : MaterialAnimator() {
  _tweens = &tweens;
  for (Render::RendererComponent* renderer : renderers) {
    if (!renderer) continue;
    Render::PropertyBlock block;
    renderer->GetPropertyBlock(block);
    const auto& material = renderer->Materials().Shared();
    const bool hasFlash = material && material->HasProperty(_flashHash);
    if (!hasFlash) log.Error(MissingFlashMessage(renderer->GetGameObject().Path()));
    _renderers.emplace_back(renderer);
    _propertyBlocks.push_back(std::move(block));
    _hasFlash.push_back(hasFlash);
    _sequences.emplace_back();
    _glints.emplace_back();
  }
}

MaterialAnimator::~MaterialAnimator() {
  if (!_tweens) return;
  for (const Tween::TweenHandle& tween : _sequences) tween.Kill();
  for (const Tween::Sequence& sequence : _sequencesFlashing) sequence.Kill();
}

void MaterialAnimator::Bind(DI::Container& container, std::vector<Render::RendererComponent*> renderers,
                            Tween::TweenSystem& tweens, Engine::ILog& log) {
  container.Bind<AnimatedRenderers>()
      .FromValue(AnimatedRenderers{std::move(renderers)})
      .WhenInjectedInto<MaterialAnimator>();
  Tween::TweenSystem* system = &tweens;
  Engine::ILog* sink = &log;
  container.Bind<MaterialAnimator>()
      .FromMethod([system, sink](DI::Resolver& r) {
        return std::make_unique<MaterialAnimator>(r.Resolve<AnimatedRenderers>().Renderers, *system, *sink);
      })
      .AsSingle();
}

std::string MaterialAnimator::MissingFlashMessage(const std::string& renderer) {
  return "Some of interactable materials " + renderer + " hasn't _Flash property. Are you sure you used right shader?";
}

Render::RendererComponent* MaterialAnimator::RendererAt(size_t index) const {
  return static_cast<Render::RendererComponent*>(_renderers[index].Get());
}

bool MaterialAnimator::IsAnimatable(size_t index) const { return _hasFlash[index] && RendererAt(index); }

void MaterialAnimator::Write(size_t index, int32_t id, float value) {
  Render::RendererComponent* renderer = RendererAt(index);
  if (!renderer) return;
  _propertyBlocks[index].SetFloat(id, value);
  renderer->SetPropertyBlock(_propertyBlocks[index]);
}

void MaterialAnimator::RefreshBlock(size_t index) {
  if (Render::RendererComponent* renderer = RendererAt(index)) renderer->GetPropertyBlock(_propertyBlocks[index]);
}

void MaterialAnimator::PunchHighlight() {
  Note("PunchHighlight");
  for (size_t i = 0; i < _renderers.size(); ++i) {
    if (_sequences[i].IsActive() || !IsAnimatable(i)) continue;
    Render::RendererComponent* renderer = RendererAt(i);
    const Engine::Rect box = renderer->WorldBounds();
    const float w = box.width;
    const float h = box.height;
    RefreshBlock(i);
    Render::PropertyBlock& block = _propertyBlocks[i];
    // A renderer that draws nothing has no size: its glint starts at the origin of its own space.
    block.SetVector(_spriteBoundsHash, {w != 0 ? box.x / w : 0.0f, h != 0 ? box.y / h : 0.0f, w, h});
    block.SetFloat(_highlightUHash, 0);
    block.SetFloat(_highlightVHash, 0.5f);
    renderer->SetPropertyBlock(block);

    _sequences[i] = MakeGlint(i);
  }
}

Tween::TweenHandle MaterialAnimator::MakeGlint(size_t index) {
  // One driver over the second, writing the three parameters and applying the block once per step:
  // the visibility up to 1 in the first half and back to 0 in the second, the glint's point across
  // the sprite over the whole second, each part on the tweens' usual ease. One tween per renderer
  // rather than three keeps a level full of glinting objects cheap. The start values are read at
  // the first step, as a tween reads its own.
  Glint& glint = _glints[index];
  glint.Curve = _tweens->DefaultEase();
  // The tween never calls its setter once the renderer's object is gone, so the glint may keep it.
  glint.Renderer = RendererAt(index);
  return Tween::ToFloat(
             *_tweens, _renderers[index],
             [this, index] {
               Glint& g = _glints[index];
               g.Visibility = Read(index, _highlightVisibilityHash);
               g.U = Read(index, _highlightUHash);
               g.V = Read(index, _highlightVHash);
               return 0.0f;
             },
             [this, index](float t) { StepGlint(index, t); }, 1.0f, GlintSeconds)
      .SetEase(Tween::Ease::Linear)
      .OnComplete([this, index] { _sequences[index] = {}; });
}

void MaterialAnimator::StepGlint(size_t index, float t) {
  auto toward = [](float from, float to, float k) { return k >= 1 ? to : from + (to - from) * k; };
  constexpr float half = GlintHalfSeconds / GlintSeconds;
  Glint& g = _glints[index];
  const float visibility = t < half ? toward(g.Visibility, 1, Tween::Evaluate(g.Curve, t / half))
                                    : toward(1, 0, Tween::Evaluate(g.Curve, (t - half) / (1 - half)));
  const float sweep = Tween::Evaluate(g.Curve, t);
  Render::PropertyBlock& block = _propertyBlocks[index];
  block.SetFloat(_highlightUHash, toward(g.U, -0.2f, sweep), g.UAt);
  block.SetFloat(_highlightVHash, toward(g.V, -0.5f, sweep), g.VAt);
  block.SetFloat(_highlightVisibilityHash, visibility, g.VisibilityAt);
  g.Renderer->SetPropertyBlock(block);
}

Tween::Sequence MaterialAnimator::MakeFlash(size_t index) {
  const Engine::Handle<Engine::Object> target = _renderers[index];
  auto flashTo = [this, index, &target](float end) {
    return Tween::ToFloat(
        *_tweens, target, [this, index] { return Read(index, _flashHash); },
        [this, index](float v) { Write(index, _flashHash, v); }, end, FlashHalfSeconds);
  };
  Tween::Sequence flash = _tweens->CreateSequence();
  flash.Append(flashTo(FlashStrength));
  flash.Append(flashTo(0));
  flash.SetLoops(-1);
  flash.SetTarget(target);
  flash.OnComplete([this, index] { _sequences[index] = {}; });
  return flash;
}

void MaterialAnimator::AddFlashing(const Tween::Sequence& sequence) {
  // The sequences stopped (or killed with their renderer) since the last flash go now, so an
  // object flashed on and off all level long keeps a short list.
  std::erase_if(_sequencesFlashing, [](const Tween::Sequence& s) { return !s.IsActive(); });
  _sequencesFlashing.push_back(sequence);
}

void MaterialAnimator::StartFlashing() {
  Note("StartFlashing");
  for (size_t i = 0; i < _renderers.size(); ++i) {
    if (_sequences[i].IsActive() || !IsAnimatable(i)) continue;
    const Tween::Sequence flash = MakeFlash(i);
    _sequences[i] = flash;
    AddFlashing(flash);
  }
}

void MaterialAnimator::StartTargetFlashing() {
  Note("StartTargetFlashing");
  for (size_t i = 0; i < _renderers.size(); ++i) {
    if (!IsAnimatable(i)) continue;
    // End what plays in the slot first (a glint lands invisible, a flash back at 0): left running,
    // its completion would clear the slot under the new flash.
    if (_sequences[i].IsActive()) _sequences[i].Complete(true);
    const Tween::Sequence flash = MakeFlash(i);
    _sequences[i] = flash;
    AddFlashing(flash);
  }
}

void MaterialAnimator::StopAllFlashing() {
  // Completing a sequence runs its completion, which may touch the list: walk a copy.
  const std::vector<Tween::Sequence> flashing = _sequencesFlashing;
  for (const Tween::Sequence& sequence : flashing) sequence.Complete(true);
  for (size_t i = 0; i < _renderers.size(); ++i)
    if (IsAnimatable(i)) Write(i, _flashHash, 0);
}

void MaterialAnimator::StopFlashing() {
  Note("StopFlashing");
  StopAllFlashing();
  _sequencesFlashing.clear();
}

void MaterialAnimator::StopTargetFlashing() {
  Note("StopTargetFlashing");
  StopAllFlashing();
}

void MaterialAnimator::SetAlpha(float alpha) {
  Note("SetAlpha");
  for (size_t i = 0; i < _renderers.size(); ++i) {
    Render::RendererComponent* renderer = RendererAt(i);
    if (!renderer) continue;
    RefreshBlock(i);
    _propertyBlocks[i].SetColor(_colorHash, {1, 1, 1, alpha});
    renderer->SetPropertyBlock(_propertyBlocks[i]);
  }
}

void MaterialAnimator::Note(std::string call) {
  // An object lives the whole level: only the latest calls are kept.
  if (_calls.size() == KeptCount) _calls.erase(_calls.begin());
  _calls.push_back(std::move(call));
}

}  // namespace Game::Entities::Interactable
