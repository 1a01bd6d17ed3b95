#pragma once
#include <string>

#include "platform/core/Component.h"
#include "windows/DialogueSystem/ECharacter.h"

namespace UI {
class Image;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}

namespace Game::UI::Windows::DialogueWindow {

// The dialogue window's speech bubble: the bubble picture on its child "Back", the line on
// "Back/Text". The bubble is drawn pointing right; a line of the left speaker mirrors it.
class DialogueText final : public Engine::Component {
 public:
  // Finds the bubble's parts; a template without them fails naming the missing one.
  void Construct(Localization::LocalizationSystem& localizationSystem);
  // The line of `key`, the bubble turned towards `speaker`.
  void SetText(const std::string& key, Systems::DialogueSystem::ECharacter speaker);

  ::UI::Text& Text() const { return *_text; }
  ::UI::Image& Back() const { return *_back; }

 private:
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  ::UI::Text* _text = nullptr;
  ::UI::Image* _back = nullptr;
};

}  // namespace Game::UI::Windows::DialogueWindow
