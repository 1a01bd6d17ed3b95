/*
 * Builds and drives a single bar. FindBarParts collects the pieces of a template copy, the
 * constructor keeps them as handles, and the setters write through those handles. A setter whose
 * handle gives null does nothing, so kinds without a count or second image share the same code.
 */
#include "hud/ProgressBars/BarView.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI {

BarView::BarView(Parts parts) : _fill(parts.Fill), _image(parts.Image), _count(parts.Count), _button(parts.Button) {}

void BarView::Reinitialize(Engine::Vec3 anchor) {
  GetGameObject().SetPosition(anchor);
  // The fill starts at 0 even for a bar that empties; the next TimedBars::Tick writes the value of
  // its countdown.
  SetProgress(0);
  if (auto* image = _image.Get()) image->GetGameObject().SetActive(false);
}

void BarView::SetProgress(float progress) {
  if (auto* fill = _fill.Get()) fill->SetFillAmount(progress);
}

float BarView::GetProgress() const {
  auto* fill = _fill.Get();
  return fill ? fill->FillAmount() : 0;
}

void BarView::SetCount(int count) {
  if (auto* text = _count.Get()) text->SetText(std::to_string(count));
}

BarView::Parts FindBarParts(Engine::GameObject& root) {
  BarView::Parts parts;
  Engine::GameObject* fill = root.Find("Fill");
  parts.Fill = fill ? fill->Get<::UI::Image>() : nullptr;
  if (!parts.Fill) throw std::runtime_error("the bar template \"" + root.Name() + "\" has no image on its child \"Fill\"");
  if (Engine::GameObject* image = root.Find("Image")) parts.Image = image->Get<::UI::Image>();
  parts.Count = root.GetInChildren<::UI::Text>(true);
  parts.Button = root.GetInChildren<::UI::Button>(true);
  return parts;
}

}  // namespace Game::UI
