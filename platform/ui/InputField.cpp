#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/WordCharacters.h"

namespace UI {

namespace {

EventSystem* FirstEventSystem(Engine::World& world) {
  for (auto* events : world.FindAll<EventSystem>())
    if (events->Enabled()) return events;
  return nullptr;
}

}  // namespace

std::string InputField::Limited(std::string_view text, int limit) {
  size_t at = 0;
  for (int count = 0; at < text.size() && (limit <= 0 || count < limit); ++count) NextCodePoint(text, at);
  return std::string(text.substr(0, at));
}

void InputField::SetText(std::string text) {
  if (_characterLimit > 0) text = Limited(text, _characterLimit);
  if (text == _text) return;
  _text = std::move(text);
  Show();
  // A listener may replace the list or the text; the walk holds the list it began with and each
  // listener hears the text as it was set here.
  const std::string now = _text;
  auto walk = _listeners->Take();
  walk.ForEach([&now](const std::function<void(const std::string&)>& listener, int) { listener(now); });
}

void InputField::SetCharacterLimit(int limit) {
  _characterLimit = limit > 0 ? limit : 0;
  SetText(_text);
}

void InputField::TakeInput(std::string_view typed, int backspaces) {
  std::string text = _text;
  // A line of text only: breaks, tabs and other control characters are not typed into it.
  for (size_t at = 0; at < typed.size();) {
    const size_t from = at;
    const char32_t c = NextCodePoint(typed, at);
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) continue;
    // A byte that starts no character shows as the replacement character.
    if (c == 0xFFFD && at - from == 1) text += "\xEF\xBF\xBD";
    else text.append(typed.substr(from, at - from));
  }
  if (_characterLimit > 0) text = Limited(text, _characterLimit);
  for (int k = 0; k < backspaces && !text.empty(); ++k) {
    // Back over the continuation bytes to the start of the last character.
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
  }
  SetText(std::move(text));
}

Engine::Subscription InputField::AddValueChangedListener(std::function<void(const std::string&)> listener) {
  return _listeners->Add(std::move(listener));
}

void InputField::SetTextComponent(Text* text) {
  _textComponent = text;
  Show();
}

void InputField::SetPlaceholder(Text* placeholder) {
  _placeholder = placeholder;
  Show();
}

bool InputField::IsInteractableNow() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::ChainInteractable(GetGameObject());
}

bool InputField::IsFocused() const {
  auto* events = FirstEventSystem(GetWorld());
  return events && events->CurrentSelected() == &GetGameObject();
}

void InputField::Focus() {
  if (auto* events = FirstEventSystem(GetWorld())) events->SetSelected(&GetGameObject());
}

void InputField::OnPointerClick() {
  if (IsInteractableNow()) Focus();
}

void InputField::Show() {
  if (auto* text = _textComponent.Get()) text->SetText(_text);
  if (auto* placeholder = _placeholder.Get()) placeholder->GetGameObject().SetActive(_text.empty());
}

}  // namespace UI
