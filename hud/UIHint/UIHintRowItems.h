#pragma once
#include <cstdint>
#include <string>

#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace UI {
class Image;
class Text;
}  // namespace UI
namespace Game::UI {

class IUIIconLocator;

// What the row items share: a text or two, an icon asked of the icon locator, and placement at
// sibling index 1 of the row that spawns them, so later items stand before earlier ones.
class UIHintRowItemBase : public Engine::Component {
 public:
  void Despawned() {}

 protected:
  UIHintRowItemBase(::UI::Image* image, IUIIconLocator* locator);
  void PlaceUnder(Engine::GameObject& parent);
  // Asks for the kind's icon; an answer for an earlier spawn is dropped.
  void ShowIcon(Entities::Enums::EResourceType type);
  static void Write(const Engine::Handle<::UI::Text>& text, std::string value);

 private:
  Engine::Handle<::UI::Image> _image;
  IUIIconLocator* _uiIconLocator;
  uint64_t _iconRequest = 0;
};

// "+n" and the resource's icon.
class UIHintRowItem final : public UIHintRowItemBase {
 public:
  UIHintRowItem(::UI::Image* image, ::UI::Text* text, IUIIconLocator* locator);
  void Reinitialize(Engine::GameObject& parent, const Entities::ResourceStack& stack);
  ::UI::Text* GetText() const { return _text.Get(); }

 private:
  Engine::Handle<::UI::Text> _text;
};

// "-n" and the resource's icon.
class UIHintRowItemNegative final : public UIHintRowItemBase {
 public:
  UIHintRowItemNegative(::UI::Image* image, ::UI::Text* text, IUIIconLocator* locator);
  void Reinitialize(Engine::GameObject& parent, const Entities::ResourceStack& stack);
  ::UI::Text* GetText() const { return _text.Get(); }

 private:
  Engine::Handle<::UI::Text> _text;
};

// "n" over "/m": the first stack's amount against the second's, with the first's icon.
class UIHintRowItemMixed final : public UIHintRowItemBase {
 public:
  UIHintRowItemMixed(::UI::Image* image, ::UI::Text* first, ::UI::Text* second, IUIIconLocator* locator);
  void Reinitialize(Engine::GameObject& parent, const Entities::ResourceStack& first,
                    const Entities::ResourceStack& second);
  ::UI::Text* GetFirst() const { return _textFirst.Get(); }
  ::UI::Text* GetSecond() const { return _textSecond.Get(); }

 private:
  Engine::Handle<::UI::Text> _textFirst;
  Engine::Handle<::UI::Text> _textSecond;
};

// A plain text between items ("/").
class UIHintRowItemText final : public UIHintRowItemBase {
 public:
  UIHintRowItemText(::UI::Text* text, IUIIconLocator* locator);
  void Reinitialize(Engine::GameObject& parent, const std::string& text);
  ::UI::Text* GetText() const { return _text.Get(); }

 private:
  Engine::Handle<::UI::Text> _text;
};

// The items' installers: each finds the parts on a new copy of its template and puts the item on
// its root. Throws std::runtime_error naming the template's copy when a part is missing.
UIHintRowItem& InstallUIHintRowItem(Engine::GameObject& root, IUIIconLocator* locator);
UIHintRowItemNegative& InstallUIHintRowItemNegative(Engine::GameObject& root, IUIIconLocator* locator);
UIHintRowItemMixed& InstallUIHintRowItemMixed(Engine::GameObject& root, IUIIconLocator* locator);
UIHintRowItemText& InstallUIHintRowItemText(Engine::GameObject& root, IUIIconLocator* locator);

}  // namespace Game::UI
