/*
 * Builds a hint row by spawning items from four pools, and gives them back when the row is cleared
 * or built again. Flags in the definition choose mixed, negative or plus items. Each item is kept
 * in the list of its kind, which ClearItems later returns to the matching pool.
 */
#include "hud/UIHint/UIHintRow.h"

#include <algorithm>
#include <stdexcept>

#include "kernel/UIHint/UIRowDefinition.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace Game::UI {

UIHintRow::UIHintRow(UIHintRowItemPools pools, ::UI::Text* header) : _pools(pools), _header(header) {}

// Mixed is tested before Negative, so a row flagged as both is built as mixed.
void UIHintRow::Reinitialize(Engine::GameObject& parent, const UIRowDefinition& row) {
  ClearItems();
  Engine::GameObject& self = GetGameObject();
  self.SetParent(&parent, false);
  self.SetSiblingIndex(1);
  if (::UI::Text* header = _header.Get()) header->SetText(row.Header);
  if (row.Mixed) {
    // Paired by index up to the shorter list: 3 resources with 2 not-enough stacks make 2 items.
    const size_t count = std::min(row.Resources.size(), row.ResourcesNotEnough.size());
    for (size_t i = 0; i < count; ++i)
      _hintRowItemsAdditional.push_back(&_pools.Mixed.Spawn(self, row.ResourcesNotEnough[i], row.Resources[i]));
  } else if (row.Negative) {
    for (const auto& stack : row.Resources) _hintRowItemsNegative.push_back(&_pools.Negative.Spawn(self, stack));
  } else {
    // With Slash set, 3 resources give 3 items and 2 slashes, none after the last.
    for (size_t i = 0; i < row.Resources.size(); ++i) {
      _hintRowItems.push_back(&_pools.Plus.Spawn(self, row.Resources[i]));
      // Always the plain "/" between alternatives.
      if (row.Slash && i + 1 < row.Resources.size()) _hintRowItemsText.push_back(&_pools.Text.Spawn(self, "/"));
    }
  }
}

void UIHintRow::ClearItems() {
  for (auto* item : _hintRowItems) _pools.Plus.Despawn(*item);
  for (auto* item : _hintRowItemsNegative) _pools.Negative.Despawn(*item);
  for (auto* item : _hintRowItemsAdditional) _pools.Mixed.Despawn(*item);
  for (auto* item : _hintRowItemsText) _pools.Text.Despawn(*item);
  // Emptied so that clearing twice hands no item back twice.
  _hintRowItems.clear();
  _hintRowItemsNegative.clear();
  _hintRowItemsAdditional.clear();
  _hintRowItemsText.clear();
}

UIHintRow& InstallUIHintRow(Engine::GameObject& root, UIHintRowItemPools pools) {
  auto* header = root.GetInChildren<::UI::Text>(true);
  if (!header) throw std::runtime_error("the hint row template \"" + root.Name() + "\" has no header text");
  return root.Add<UIHintRow>(pools, header);
}

}  // namespace Game::UI
