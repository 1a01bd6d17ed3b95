/*
 * Shows one dialogue line in a bubble that turns to its speaker. Construct must run before
 * SetText, which uses the parts and the localization system without a check.
 */
#include "windows/DialogueWindow/DialogueText.h"

#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI::Windows::DialogueWindow {

namespace {

template <typename T>
T& Part(Engine::GameObject& bubble, const char* path, const char* type) {
  // A missing child and a child without the wanted component both leave `part` null and so share
  // one error, which names the bubble, path and type.
  Engine::GameObject* at = bubble.Find(path);
  T* part = at ? at->Get<T>() : nullptr;
  if (!part)
    throw Engine::SceneDataError(bubble.Path() + ": the dialogue's bubble has no \"" + path + "\" with a " + type);
  return *part;
}

}  // namespace

void DialogueText::Construct(Localization::LocalizationSystem& localizationSystem) {
  _localizationSystem = &localizationSystem;
  _back = &Part<::UI::Image>(GetGameObject(), "Back", "Image");
  _text = &Part<::UI::Text>(GetGameObject(), "Back/Text", "Text");
}

void DialogueText::SetText(const std::string& key, Systems::DialogueSystem::ECharacter speaker) {
  _text->SetText(_localizationSystem->_(key));
  // The text sits on the bubble, so it turns with it and back: it always reads left to right.
  const float x = speaker == Systems::DialogueSystem::ECharacter::Left ? -1.0f : 1.0f;
  // The text is a child of the back, so their scales multiply: for the left speaker -1 times -1
  // gives 1, for the right 1 times 1.
  _text->GetGameObject().SetLocalScale({x, 1, 1});
  _back->GetGameObject().SetLocalScale({x, 1, 1});
}

}  // namespace Game::UI::Windows::DialogueWindow
