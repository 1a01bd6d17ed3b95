/*
 * Shows spell progress on a bar and places a button on it when a spell is created. Construct finds
 * the bar's parts and subscribes; OnSpellCreated gets a button from one of two factories, sets its
 * height by the spell's value and numbers it in order of creation. The first three numbers answer
 * to gamepad keys. Update hands the current progress to the fill, the buttons and the effect. The
 * button factory checks each copy of its template before use, and InstallSpellBar binds the
 * factories and the bar.
 */
#include "hud/UISpellBar/UISpellBar.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "hud/Canvases/HudContext.h"
#include "hud/Canvases/HudPartInstallers.h"
#include "hud/Canvases/TemplateParts.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "hud/UISpellBar/UISpellButton.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "rules/SpellManager/Signals/SpellCreatedSignal.h"
#include "rules/SpellManager/SpellHandlers.h"
#include "rules/SpellManager/SpellManager.h"

namespace Game::UI {

namespace {
using Managers::GamepadInputManager::PlayerActionTypes;
namespace SpellSignals = Managers::SpellManager::Signals;
namespace InputSignals = Managers::InputManager::Signals;

// The index is the button's creation number: the first button made answers to Square. The length 3
// is repeated in OnSpellCreated and OnInputKeyDown, so a change here has to be made there too.
constexpr PlayerActionTypes GamepadKeys[] = {PlayerActionTypes::Square, PlayerActionTypes::Triangle,
                                             PlayerActionTypes::Reject};
}  // namespace

void UISpellBar::Construct(DI::Resolver& r) {
  // The two factories share one type and are told apart by id. Gamepad, window manager and version
  // may be missing, and are tested where they are used.
  Construct({r.Resolve<Managers::SpellManager::SpellManager>(), r.Resolve<DI::SignalBus>(),
             r.Resolve<UISpellButtonFactory>("SimpleFactory"), r.Resolve<UISpellButtonFactory>("EndFactory"),
             r.TryResolve<GamepadIcon>(), r.TryResolve<Windows::IWindowManager>(),
             r.TryResolve<Configuration::GameVersion>(), &r.Resolve<HudContext>().Engine.Log()});
}

void UISpellBar::Construct(const Collaborators& collaborators) {
  _c = std::make_unique<Collaborators>(collaborators);
  Engine::GameObject& bar = GetGameObject();
  // Only direct children are searched, and the last one with the name wins. Without "Fill" there
  // is no effect either, as it is looked for beneath it.
  Engine::GameObject* fill = nullptr;
  for (Engine::GameObject* child : bar.Children())
    if (child->Name() == "Fill") fill = child;
  if (fill) {
    _fill = Engine::Handle<Engine::Component>(fill->Get<::UI::Image>());
    // The fill's height is the scale that turns a spell's value into a place on the bar.
    if (auto* rect = fill->Get<::UI::RectTransform>()) _height = rect->SizeDelta().y;
    for (Engine::GameObject* child : fill->Children())
      if (child->Name() == "Effect") _effect = Engine::Handle<Engine::Component>(child->Get<::UI::RectTransform>());
  }
  // A known build type other than this one puts the bar at y 140; with no version the authored
  // place stays.
  if (_c->GameVersion && _c->GameVersion->BuildType != Configuration::GameBuildType::Dalvo)
    if (auto* rect = bar.Get<::UI::RectTransform>()) rect->SetAnchoredPosition({rect->AnchoredPosition().x, 140});
  _subscriptions.push_back(_c->SignalBus.Subscribe<SpellSignals::SpellCreatedSignal>(
      [this](const SpellSignals::SpellCreatedSignal& s) { OnSpellCreated(s.Settings); }));
  _subscriptions.push_back(_c->SignalBus.Subscribe<InputSignals::InputKeyDownSignal>(
      [this](const InputSignals::InputKeyDownSignal& s) { OnInputKeyDown(s); }));
  // Comes after the subscriptions, so that a bar hidden here can still be shown by the first spell
  // created.
  bar.SetActive(IsActive());
}

::UI::Image* UISpellBar::Fill() const { return static_cast<::UI::Image*>(_fill.Get()); }
::UI::RectTransform* UISpellBar::Effect() const { return static_cast<::UI::RectTransform*>(_effect.Get()); }
Engine::GameObject* UISpellBar::GetEffectTransform() const {
  auto* effect = Effect();
  return effect ? &effect->GetGameObject() : nullptr;
}

// Destroyed buttons are left out, so the result may be shorter than the number of spells created.
std::vector<UISpellButton*> UISpellBar::Buttons() const {
  std::vector<UISpellButton*> buttons;
  for (const auto& held : _spellButtons)
    if (auto* button = As<UISpellButton>(held)) buttons.push_back(button);
  return buttons;
}

IUISpellButton* UISpellBar::GetSpellButton(Managers::SpellManager::ESpellType spellType) const {
  for (UISpellButton* button : Buttons())
    if (button->GetSpellType() == spellType) return button;
  return nullptr;
}

Engine::Vec3 UISpellBar::GetPosition() const {
  // Where the bar stands on the screen, in the world the star items fly through.
  Engine::Vec3 at = GetGameObject().Position();
  at.z = 0;
  return at;
}

// Follows the moving effect; without one it falls back to the bar's own place, with z at 0.
Engine::Vec3 UISpellBar::GetProgressPosition() const {
  auto* effect = Effect();
  return effect ? effect->GetGameObject().Position() : GetPosition();
}

void UISpellBar::OnSpellCreated(const Managers::SpellManager::SpellLevelSettings& settings) {
  // A spell at the full value of 100 takes the end template and a slightly higher base offset.
  const bool isEnd = settings.Value == 100;
  UISpellButton* made = nullptr;
  try {
    made = &(isEnd ? _c->EndFactory : _c->SimpleFactory).Create(settings.SpellType);
  } catch (const Engine::SceneDataError& e) {
    // A template that can't be used costs this spell its button but not the bar. The return comes
    // before the counter moves, so the next spell takes the number and the gamepad key.
    if (_c->Log) _c->Log->Error(std::string(e.what()) + ": the spell has no button");
    return;
  }
  const float f = static_cast<float>(settings.Value) / 100;
  const float base = isEnd ? 50.0f : 40.0f;
  // On a fill 500 high, a value of 40 stands at 40 + 0.4 * 500 = 240, and a value of 100 at 50 +
  // 500 = 550.
  if (auto* rect = made->GetRectTransform()) rect->SetAnchoredPosition({rect->AnchoredPosition().x, base + f * _height});
  const auto* fillRect = made->GetFillTransform();
  const float d = fillRect ? fillRect->SizeDelta().y : 0;
  // The button gets the stretch of progress its own fill covers. With f = 0.4, a button fill of 50
  // and a bar of 500 the two values are 0.4 and 0.3. A bar without height would divide by zero, so
  // both are then f.
  made->SetMinMaxValue(f, _height > 0 ? f - d / _height : f);
  _spellButtons.emplace_back(made);
  _spellButtonDictionary[_spellCounter] = Engine::Handle<Engine::Component>(made);
  // Later buttons have no key; the test also keeps the index inside GamepadKeys.
  if (_c->Gamepad && _spellCounter < 3)
    if (auto* button = made->GetButton()) _c->Gamepad->GetGamepadIconImage(*button, GamepadKeys[_spellCounter]);
  ++_spellCounter;
  // The bar may have been hidden since Construct; a button gives it something to show.
  GetGameObject().SetActive(true);
}

// Finds the button for the pressed key and clicks it if it is available. A key outside
// GamepadKeys, a number with no button yet or a destroyed button ends the call without a sound.
void UISpellBar::OnInputKeyDown(const InputSignals::InputKeyDownSignal& signal) {
  int index = -1;
  for (int i = 0; i < 3; ++i)
    if (GamepadKeys[i] == signal.ActionType) index = i;
  if (index < 0) return;
  auto found = _spellButtonDictionary.find(index);
  if (found == _spellButtonDictionary.end()) return;
  auto* button = As<UISpellButton>(found->second);
  if (!button || !button->IsAviability()) return;
  // With a window open only the tutorial may let the pad cast.
  if (signal.IsSomeWindowOpen && !(_c->WindowManager && _c->WindowManager->IsTutorialWindowShowing())) return;
  // Played after all the checks, so a refused press stays silent.
  _c->SignalBus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  // Going through the engine's button makes the pad act like a pointer click; the direct call
  // serves a button without one.
  if (auto* engineButton = button->GetButton())
    engineButton->Click();
  else
    button->ButtonClick();
}

void UISpellBar::Update() {
  // Progress counts as 0 until Construct has supplied the collaborators.
  const float p = _c ? _c->SpellManager.GetCurrentSpellProgress() : 0;
  if (auto* fill = Fill()) fill->SetFillAmount(p);
  for (UISpellButton* button : Buttons()) button->SetProgress(p);
  // The effect rises with the fill: at half progress it stands at 250.
  if (auto* effect = Effect()) effect->SetAnchoredPosition({0, p * 500});
}

void UISpellBar::OnDestroyed() {
  // Both subscriptions call into this bar, so they end with it.
  _subscriptions.clear();
  _spellButtons.clear();
  _spellButtonDictionary.clear();
}

UISpellButtonFactory::UISpellButtonFactory(Engine::Engine& engine, Engine::Prefab buttonPrefab, Engine::GameObject& bar,
                                           DI::Container& scope)
    : _engine(engine), _buttonPrefab(std::move(buttonPrefab)), _bar(&bar), _scope(scope) {}

// Makes a button under the bar, or throws SceneDataError, which OnSpellCreated turns into a log
// entry. Parts are looked up on the fresh copy, and the button component is added only when all of
// them are there.
UISpellButton& UISpellButtonFactory::Create(Managers::SpellManager::ESpellType type) {
  Engine::GameObject* bar = _bar.Get();
  if (!bar) throw Engine::SceneDataError("the spell bar is gone");
  if (!_buttonPrefab) throw Engine::SceneDataError("UIGameCanvasInstaller: no spell button template is authored");
  const std::string name = _buttonPrefab->SourcePath;
  // Checked on the template first, so a broken one leaves nothing behind.
  auto lacks = [&](const std::string& part) {
    return Engine::SceneDataError("the spell button template " + name + " has no " + part);
  };
  Engine::GameObject& root = _engine.Builder().Instantiate(*_buttonPrefab, bar, std::nullopt, false);
  UISpellButton::Parts parts;
  std::string missing;
  for (const char* imageName : UISpellButton::ImageNames) {
    auto* image = FindNamed<::UI::Image>(root, imageName);
    // The first missing part is the one reported; later gaps don't overwrite it.
    if (!image && missing.empty()) missing = std::string("image \"") + imageName + "\"";
    parts.Images.push_back(image);
  }
  parts.Button = root.GetInChildren<::UI::Button>(true);
  parts.Tutorial = FindNamed<::UI::RectTransform>(root, "Tutorial");
  if (missing.empty() && !parts.Button) missing = "button";
  if (missing.empty() && !parts.Tutorial) missing = "rectangle \"Tutorial\"";
  if (!missing.empty()) {
    // The incomplete copy is removed before the throw, as no caller holds a reference to it.
    _engine.GetWorld().Destroy(root);
    throw lacks(missing);
  }
  // Resolved when a button is made, not when the factory is. The resolver looks in the scope the
  // factory was given.
  DI::Resolver resolver(_scope);
  auto& hud = resolver.Resolve<HudContext>();
  Engine::Prefab* aviability = resolver.TryResolve<Engine::Prefab>("AviabilitySpellEffect");
  Engine::Prefab* applying = resolver.TryResolve<Engine::Prefab>("ApplyingSpellEffect");
  UISpellButton::Collaborators c{hud.Tweens,
                                 _engine.Time(),
                                 resolver.TryResolve<FX::IFXPlayer>(),
                                 resolver.Resolve<Managers::SpellManager::SpellAviabilityHandler>(),
                                 resolver.Resolve<IUIIconLocator>(),
                                 resolver.Resolve<Managers::SpellManager::SpellManager>(),
                                 resolver.Resolve<DI::SignalBus>(),
                                 aviability ? *aviability : Engine::Prefab{},
                                 applying ? *applying : Engine::Prefab{}};
  auto& button = root.Add<UISpellButton>();
  button.Construct(type, parts, c);
  // Woken explicitly after Construct, so the button has its parts and collaborators by then.
  _engine.GetWorld().Awake(button);
  return button;
}

// Binds one button factory per template under the ids UISpellBar asks for, then the bar itself.
void InstallSpellBar(const HudPart& part, DI::Container& container, Engine::Prefab simple, Engine::Prefab end) {
  Engine::GameObject& bar = part.Node("Static/SafeHorizontal/SpellBar");
  // The factories are made on demand, perhaps after the node has gone, so the callback takes a
  // handle and checks it. The container is captured as a plain pointer and must outlive them.
  Engine::Handle<Engine::GameObject> held(&bar);
  DI::Container* scope = &container;
  for (auto [id, prefab] : {std::pair{"SimpleFactory", simple}, std::pair{"EndFactory", end}})
    container.Bind<UISpellButtonFactory>()
        .WithId(id)
        .FromMethod([held, prefab, scope](DI::Resolver& r) {
          Engine::GameObject* node = held.Get();
          if (!node) throw Engine::SceneDataError("the spell bar's node is gone");
          return std::make_unique<UISpellButtonFactory>(r.Resolve<HudContext>().Engine, prefab, *node, *scope);
        })
        .AsSingle();
  // NonLazy creates the bar even if nothing resolves it, which it needs to hear the spell and key
  // signals.
  Context::BindNewComponentOn<UISpellBar, IUISpellBar>(part.Context.Contexts, container, bar).AsSingle().NonLazy();
}

}  // namespace Game::UI
