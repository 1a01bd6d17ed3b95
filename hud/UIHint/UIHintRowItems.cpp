/*
 * Fills the items of a hint row with their texts and icons. The install functions look up the
 * parts on a template copy once and pass them to the item's constructor; after that, each
 * Reinitialize places the item under its row, writes the text and, except for the plain text item,
 * asks the locator for an icon. The icon arrives later through a callback, so a request counter in
 * the shared base ties each answer to the spawn that asked for it.
 */
#include "hud/UIHint/UIHintRowItems.h"

#include <stdexcept>

#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI {

namespace {

// The part and its use go only into the error text, so a faulty template can be recognised from
// the message alone.
template <typename T>
T& Require(Engine::GameObject& root, const char* part, const char* what) {
  if (T* found = root.GetInChildren<T>(true)) return *found;
  throw std::runtime_error("the hint template \"" + root.Name() + "\" has no " + part + " for its " + what);
}

::UI::Text& RequireTextUnder(Engine::GameObject& root, const char* child) {
  Engine::GameObject* node = root.Find(child);
  if (!node) throw std::runtime_error("the hint template \"" + root.Name() + "\" has no child \"" + child + "\"");
  return Require<::UI::Text>(*node, "text", child);
}

}  // namespace

UIHintRowItemBase::UIHintRowItemBase(::UI::Image* image, IUIIconLocator* locator)
    : _image(image), _uiIconLocator(locator) {}

void UIHintRowItemBase::PlaceUnder(Engine::GameObject& parent) {
  Engine::GameObject& self = GetGameObject();
  self.SetParent(&parent, false);
  self.SetSiblingIndex(1);
}

void UIHintRowItemBase::ShowIcon(Entities::Enums::EResourceType type) {
  // Counted up even when no icon can be asked for, so any answer still under way from before
  // becomes stale. Spawned for food the item makes request 1, reused for gold request 2; a food
  // sprite arriving late carries 1, differs from 2 and is dropped.
  const uint64_t request = ++_iconRequest;
  if (!_uiIconLocator || !_image) return;
  // The callback holds a handle and not a bare this, because the item may be gone when the answer
  // comes. The cast back is sound since the handle was made from this very object.
  Engine::Handle<Engine::Component> self(this);
  _uiIconLocator->GetResourceIconAsync(type, [self, request](std::shared_ptr<const Render::Sprite> sprite) {
    auto* item = static_cast<UIHintRowItemBase*>(self.Get());
    // Without a sprite the image keeps the one it had.
    if (!item || !sprite || item->_iconRequest != request) return;
    if (::UI::Image* image = item->_image.Get()) image->SetSprite(std::move(sprite));
  });
}

// Does nothing once the text object no longer exists.
void UIHintRowItemBase::Write(const Engine::Handle<::UI::Text>& text, std::string value) {
  if (::UI::Text* label = text.Get()) label->SetText(std::move(value));
}

UIHintRowItem::UIHintRowItem(::UI::Image* image, ::UI::Text* text, IUIIconLocator* locator)
    : UIHintRowItemBase(image, locator), _text(text) {}

// A count behind its sign ("+2", "-3", "/5"), appended rather than concatenated from a literal, which
// GCC 12's Release build misreads as overlapping copies (-Wrestrict).
static std::string Signed(char sign, int count) {
  // The count-and-character constructor makes a string of one sign; '+' and 2 end as "+2".
  std::string text(1, sign);
  text += std::to_string(count);
  return text;
}

void UIHintRowItem::Reinitialize(Engine::GameObject& parent, const Entities::ResourceStack& stack) {
  PlaceUnder(parent);
  Write(_text, Signed('+', stack.ResourceCount));
  ShowIcon(stack.ResourceType);
}

UIHintRowItemNegative::UIHintRowItemNegative(::UI::Image* image, ::UI::Text* text, IUIIconLocator* locator)
    : UIHintRowItemBase(image, locator), _text(text) {}

void UIHintRowItemNegative::Reinitialize(Engine::GameObject& parent, const Entities::ResourceStack& stack) {
  PlaceUnder(parent);
  Write(_text, Signed('-', stack.ResourceCount));
  ShowIcon(stack.ResourceType);
}

UIHintRowItemMixed::UIHintRowItemMixed(::UI::Image* image, ::UI::Text* first, ::UI::Text* second,
                                       IUIIconLocator* locator)
    : UIHintRowItemBase(image, locator), _textFirst(first), _textSecond(second) {}

// Counts of 3 and 5 are written as "3" and "/5". UIHintRow passes the not-enough stack first, so
// that stack also decides the icon.
void UIHintRowItemMixed::Reinitialize(Engine::GameObject& parent, const Entities::ResourceStack& first,
                                      const Entities::ResourceStack& second) {
  PlaceUnder(parent);
  Write(_textFirst, std::to_string(first.ResourceCount));
  Write(_textSecond, Signed('/', second.ResourceCount));
  ShowIcon(first.ResourceType);
}

// Has no image, so the base gets null and ShowIcon would return before asking the locator.
UIHintRowItemText::UIHintRowItemText(::UI::Text* text, IUIIconLocator* locator)
    : UIHintRowItemBase(nullptr, locator), _text(text) {}

void UIHintRowItemText::Reinitialize(Engine::GameObject& parent, const std::string& text) {
  PlaceUnder(parent);
  Write(_text, text);
}

UIHintRowItem& InstallUIHintRowItem(Engine::GameObject& root, IUIIconLocator* locator) {
  // Both parts are required before the component is added, so a throw leaves the root without a
  // half-made item.
  auto& text = Require<::UI::Text>(root, "text", "plus item");
  auto& image = Require<::UI::Image>(root, "image", "plus item");
  return root.Add<UIHintRowItem>(&image, &text, locator);
}

UIHintRowItemNegative& InstallUIHintRowItemNegative(Engine::GameObject& root, IUIIconLocator* locator) {
  auto& text = Require<::UI::Text>(root, "text", "minus item");
  auto& image = Require<::UI::Image>(root, "image", "minus item");
  return root.Add<UIHintRowItemNegative>(&image, &text, locator);
}

UIHintRowItemMixed& InstallUIHintRowItemMixed(Engine::GameObject& root, IUIIconLocator* locator) {
  auto& image = Require<::UI::Image>(root, "image", "mixed item");
  // The two texts are told apart by child name, as a search by type alone gives just one.
  auto& first = RequireTextUnder(root, "First");
  auto& second = RequireTextUnder(root, "Second");
  return root.Add<UIHintRowItemMixed>(&image, &first, &second, locator);
}

UIHintRowItemText& InstallUIHintRowItemText(Engine::GameObject& root, IUIIconLocator* locator) {
  auto& text = Require<::UI::Text>(root, "text", "text item");
  return root.Add<UIHintRowItemText>(&text, locator);
}

}  // namespace Game::UI
