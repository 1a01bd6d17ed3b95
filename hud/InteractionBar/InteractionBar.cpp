/*
 * Puts a bar over a task's target and sets how full its image is. InstallInteractionBar prepares a
 * pooled copy by finding its image; Reinitialize then places and empties the bar at each spawn,
 * and SetProgress fills it as the work goes on.
 */
#include "hud/InteractionBar/InteractionBar.h"

#include <stdexcept>

#include "kernel/Interactable/IProgressBarSettingsProvider.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace Game::UI::InteractionBar {

InteractionBar::InteractionBar(::UI::Image* fill) : _fill(fill) {}

void InteractionBar::Reinitialize(Managers::TaskManager::ITaskTarget* target) {
  // A target that provides its own bar position is preferred over the plain position of its scene
  // object; with a null target the bar stays where it was.
  if (target) {
    if (auto* anchor = dynamic_cast<Entities::Interactable::Interfaces::IProgressBarSettingsProvider*>(target))
      GetGameObject().SetPosition(anchor->GetProgressBarPosition());
    else
      GetGameObject().SetPosition(target->GetSceneObject().Position());
  }
  SetProgress(0);
}

void InteractionBar::SetProgress(float progress) {
  if (auto* fill = _fill.Get()) fill->SetFillAmount(progress);
}

InteractionBar& InstallInteractionBar(Engine::GameObject& root) {
  Engine::GameObject* fill = root.Find("Fill");
  auto* image = fill ? fill->Get<::UI::Image>() : nullptr;
  if (!image) throw std::runtime_error("the bar template \"" + root.Name() + "\" has no image on its child \"Fill\"");
  return root.Add<InteractionBar>(image);
}

}  // namespace Game::UI::InteractionBar
