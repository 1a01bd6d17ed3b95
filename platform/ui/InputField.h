#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/ui/IPointerHandler.h"

namespace UI {

class Text;

// A one-line text entry. While it holds the focus of the scene's event system (a tap on it, or
// EventSystem::SetSelected from code), the UI system hands it each frame's typed text (UTF-8) and
// backspaces; line breaks and other control characters are dropped. Its text shows in its text
// element, the placeholder only while the text is empty. With a character limit, text past it (in
// code points) is cut off, typed or set from code. Every change of the text runs the change
// listeners, in the order they were added, with the new text.
class InputField : public Engine::Component, public IPointerHandler {
 public:
  // The key code the back ends report for the backspace key.
  static constexpr int32_t BackspaceKey = 8;

  InputField() : _listeners(std::make_unique<Engine::ListenerList<const std::string&>>()) {}

  const std::string& GetText() const { return _text; }
  // Cut to the limit; the listeners run when the text changes.
  void SetText(std::string text);
  // 0: no limit.
  int CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit);

  // Typed text goes on the end (as far as the limit lets it), then each backspace takes the last
  // character off.
  void TakeInput(std::string_view typed, int backspaces);

  [[nodiscard]] Engine::Subscription AddValueChangedListener(std::function<void(const std::string&)> listener);

  void SetTextComponent(Text* text);
  void SetPlaceholder(Text* placeholder);
  Text* TextComponent() const { return _textComponent.Get(); }
  Text* Placeholder() const { return _placeholder.Get(); }

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // Whether it takes taps and typing now: interactable, enabled, on an active object, and every
  // canvas group above it interactable.
  bool IsInteractableNow() const;
  // It holds the focus of the first enabled event system.
  bool IsFocused() const;
  // Takes the focus of the first enabled event system.
  void Focus();

  void OnPointerClick() override;

 private:
  void Show();
  static std::string Limited(std::string_view text, int limit);

  std::unique_ptr<Engine::ListenerList<const std::string&>> _listeners;
  std::string _text;
  int _characterLimit = 0;
  bool _interactable = true;
  Engine::Handle<Text> _textComponent;
  Engine::Handle<Text> _placeholder;
};

}  // namespace UI
