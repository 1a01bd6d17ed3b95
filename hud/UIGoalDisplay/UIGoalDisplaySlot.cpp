/*
 * Shows one goal as an icon with a count, and swaps the count for a tick on completion. The
 * factory instantiates the template, adds the slot component, hands it the template's parts by
 * name, writes the first count and then awakens it. From there the slot follows progress and
 * completion signals, reacting only to those about its own goal. Parts missing from the template
 * are held as empty handles and skipped, so a partial template still gives a slot. The goal is a
 * plain pointer and must outlive the slot.
 */
#include "hud/UIGoalDisplay/UIGoalDisplaySlot.h"

#include "hud/Canvases/MissingSprite.h"
#include "hud/Canvases/TemplateParts.h"
#include "kernel/GoalManager/IGoal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/GoalManager/Signals/GoalCompleteSignal.h"
#include "rules/GoalManager/Signals/GoalProgressUpdated.h"

namespace Game::UI {

namespace GoalSignals = Managers::GoalManager::Signals;

namespace {
// Switches off the image component and leaves its game object active. Null is accepted, since a
// template may lack the part.
void Hide(::UI::Image* image) {
  if (image) image->SetEnabled(false);
}
}  // namespace

void UIGoalDisplaySlot::Construct(::UI::Image* image, ::UI::Image* mark, ::UI::Image* markExclam,
                                  ::UI::Image* countBack, ::UI::Text* textField,
                                  std::shared_ptr<const Render::Sprite> sprite, Managers::GoalManager::IGoal& goal,
                                  DI::SignalBus& signalBus) {
  _goal = &goal;
  SetSignalBus(signalBus);
  _image = Engine::Handle<Engine::Component>(image);
  _mark = Engine::Handle<Engine::Component>(mark);
  _markExclam = Engine::Handle<Engine::Component>(markExclam);
  _countBack = Engine::Handle<Engine::Component>(countBack);
  _textField = Engine::Handle<Engine::Component>(textField);
  // With no sprite the image keeps the one authored in the template.
  if (image && sprite) image->SetSprite(std::move(sprite));
  // Both marks start hidden whatever the template shows; OnComplete later turns on the first and
  // keeps the second off.
  Hide(mark);
  Hide(markExclam);
  _subscriptions.push_back(signalBus.Subscribe<GoalSignals::GoalProgressUpdated>(
      [this](const GoalSignals::GoalProgressUpdated& s) { OnProgress(s.Goal); }));
  _subscriptions.push_back(signalBus.Subscribe<GoalSignals::GoalCompleteSignal>(
      [this](const GoalSignals::GoalCompleteSignal& s) { OnComplete(s.Goal); }));
}

// Needs Construct first, because _goal is null until then. Without this call the text would keep
// the template's content until the first progress signal.
void UIGoalDisplaySlot::Initialize() {
  if (auto* text = TextField()) text->SetText(std::to_string(_goal->GetCurrentCount()));
}

std::string UIGoalDisplaySlot::GetId() const { return _goal->GetId(); }
std::string UIGoalDisplaySlot::GetIconName() const { return _goal->GetGoalIcon(); }
std::string UIGoalDisplaySlot::GetTooltipID() const { return "goal." + GetId(); }
Engine::Vec3 UIGoalDisplaySlot::GetTooltipPosition() const { return GetGameObject().Position(); }
void UIGoalDisplaySlot::ShowTooltip() { FireShowTooltip(false); }
::UI::Text* UIGoalDisplaySlot::TextField() const { return As<::UI::Text>(_textField); }
::UI::Image* UIGoalDisplaySlot::Mark() const { return As<::UI::Image>(_mark); }
::UI::Image* UIGoalDisplaySlot::Icon() const { return As<::UI::Image>(_image); }

// Each slot on the bus hears the progress of every goal, so the goal's address decides whether the
// signal is meant for this one. The count is read from the goal, not from the signal.
void UIGoalDisplaySlot::OnProgress(const Managers::GoalManager::IGoal* goal) {
  if (goal != _goal) return;
  if (auto* text = TextField()) text->SetText(std::to_string(_goal->GetCurrentCount()));
}

// The last count is written before the text is switched off, so the hidden text still holds the
// right value if something reads or shows it again.
void UIGoalDisplaySlot::OnComplete(const Managers::GoalManager::IGoal* goal) {
  if (goal != _goal) return;
  if (auto* text = TextField()) {
    text->SetText(std::to_string(_goal->GetCurrentCount()));
    text->SetEnabled(false);
  }
  if (auto* mark = Mark()) mark->SetEnabled(true);
  Hide(As<::UI::Image>(_markExclam));
}

void UIGoalDisplaySlot::Highlighter() {
  auto* image = Icon();
  // A second call during a running sweep is ignored, so the parameters do not jump back to their
  // start values.
  if (!image || _highlight.IsActive()) return;
  // The sweep's shader is drawn as plain tint; its parameters are kept as values.
  if (!image->Materials().Shared())
    image->Materials().SetShared(std::make_shared<Render::Material>(
        HighlightShader, std::vector<std::string>{"_HighlightU", "_HighlightV", "_HighlightVisibility"}));
  // The sweep writes to the image's own material and not to the shared one set above.
  std::shared_ptr<Render::Material> material = image->Materials().Own();
  // The last sweep left these at their end values, so they are put back to 1 before each new run.
  material->SetFloat("_HighlightU", 1);
  material->SetFloat("_HighlightV", 1);
  // Builds a tween that reads and writes one material parameter. The name is copied into a string
  // because the two lambdas are called long after this one returns.
  auto param = [&](const char* name, float to, float seconds) {
    Render::Material* m = material.get();
    std::string key = name;
    return Tween::ToFloat(
        _tweens, Engine::Handle<Engine::Object>(image), [m, key] { return m->GetFloat(key); },
        [m, key](float v) { m->SetFloat(key, v); }, to, seconds);
  };
  // The sequence lasts one second. Visibility rises to 0.5 in the first half and falls back to 0
  // in the second, as the appended tweens follow each other. The two inserted at time 0 run beside
  // them for the full second, taking U from 1 to -0.2 and V from 1 to 0.5.
  _highlight = _tweens.CreateSequence();
  _highlight.Append(param("_HighlightVisibility", 0.5f, 0.5f));
  _highlight.Append(param("_HighlightVisibility", 0, 0.5f));
  _highlight.Insert(0, param("_HighlightU", -0.2f, 1));
  _highlight.Insert(0, param("_HighlightV", 0.5f, 1));
}

UIGoalDisplaySlotFactory::UIGoalDisplaySlotFactory(Engine::Engine& engine, Tween::TweenSystem& tweens,
                                                   Engine::Prefab slotPrefab, Engine::GameObject& strip,
                                                   DI::SignalBus& signalBus)
    : _engine(engine), _tweens(tweens), _slotPrefab(std::move(slotPrefab)), _strip(&strip), _signalBus(signalBus) {}

// Throws when the strip is gone. A missing sprite only logs a warning, and the slot is made all
// the same.
UIGoalDisplaySlot& UIGoalDisplaySlotFactory::Create(Managers::GoalManager::IGoal& goal,
                                                    std::shared_ptr<const Render::Sprite> sprite) {
  Engine::GameObject* strip = _strip.Get();
  if (!strip) throw Engine::SceneDataError("the goal strip is gone");
  Engine::GameObject& root = _engine.Builder().Instantiate(*_slotPrefab, strip, std::nullopt, false);
  // Has to come before Construct, since the sprite is moved away there and would test as empty
  // afterwards.
  if (!sprite) WarnMissingSprite(_engine.Log(), goal.GetGoalIcon());
  auto& slot = root.Add<UIGoalDisplaySlot>(_tweens);
  slot.Construct(FindNamed<::UI::Image>(root, "Icon"), FindNamed<::UI::Image>(root, "MarkComplete"),
                 FindNamed<::UI::Image>(root, "MarkNoComplete"), FindNamed<::UI::Image>(root, "CountBackground"),
                 root.GetInChildren<::UI::Text>(true), std::move(sprite), goal, _signalBus);
  slot.Initialize();
  _engine.GetWorld().Awake(slot);  // see UIResourceDisplaySlotFactory::Create
  return slot;
}

}  // namespace Game::UI
