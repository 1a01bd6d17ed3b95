#pragma once
#include <vector>

#include "hud/Pools/HudItemPool.h"
#include "hud/UIHint/UIHintRowItems.h"
#include "platform/core/Component.h"

namespace UI {
class Text;
}
namespace Game::UI {

struct UIRowDefinition;

using UIHintRowItemPool = HudItemPool<UIHintRowItem, Engine::GameObject&, const Entities::ResourceStack&>;
using UIHintRowItemNegativePool = HudItemPool<UIHintRowItemNegative, Engine::GameObject&, const Entities::ResourceStack&>;
using UIHintRowItemMixedPool = HudItemPool<UIHintRowItemMixed, Engine::GameObject&, const Entities::ResourceStack&,
                                           const Entities::ResourceStack&>;
using UIHintRowItemTextPool = HudItemPool<UIHintRowItemText, Engine::GameObject&, const std::string&>;

// The four item pools a row spawns from.
struct UIHintRowItemPools {
  UIHintRowItemPool& Plus;
  UIHintRowItemNegativePool& Negative;
  UIHintRowItemMixedPool& Mixed;
  UIHintRowItemTextPool& Text;
};

// One row of a bubble: a header and a horizontal run of items. It stands at sibling index 1 of its
// bubble and puts each item at sibling index 1 of itself, so whatever comes later stands first.
class UIHintRow final : public Engine::Component {
 public:
  UIHintRow(UIHintRowItemPools pools, ::UI::Text* header);

  // Builds the row under `parent` from the definition, of whichever kind it is.
  void Reinitialize(Engine::GameObject& parent, const UIRowDefinition& row);
  // Every item back to its own pool.
  void ClearItems();
  void Despawned() { ClearItems(); }

  const std::vector<UIHintRowItem*>& PlusItems() const { return _hintRowItems; }
  const std::vector<UIHintRowItemNegative*>& NegativeItems() const { return _hintRowItemsNegative; }
  const std::vector<UIHintRowItemMixed*>& MixedItems() const { return _hintRowItemsAdditional; }
  const std::vector<UIHintRowItemText*>& TextItems() const { return _hintRowItemsText; }

 private:
  UIHintRowItemPools _pools;
  Engine::Handle<::UI::Text> _header;
  std::vector<UIHintRowItem*> _hintRowItems;
  std::vector<UIHintRowItemNegative*> _hintRowItemsNegative;
  std::vector<UIHintRowItemMixed*> _hintRowItemsAdditional;
  std::vector<UIHintRowItemText*> _hintRowItemsText;
};

using UIHintRowPool = HudItemPool<UIHintRow, Engine::GameObject&, const UIRowDefinition&>;

// The row's installer: the first text on the copy or below it is the header.
UIHintRow& InstallUIHintRow(Engine::GameObject& root, UIHintRowItemPools pools);

}  // namespace Game::UI
