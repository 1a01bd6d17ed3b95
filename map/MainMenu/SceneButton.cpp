/*
 * Resolves an authored path to a button by matching the root's name and leaving the rest of the
 * path to Find.
 */
#include "map/MainMenu/SceneButton.h"

#include "platform/context/ContextSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace Game::UI::Buttons {

::UI::Button* FindSceneButton(const Context::InstallContext& context, const std::string& path) {
  // "Menu/Panel/Play" splits into the root "Menu" and the child path "Panel/Play"; without a slash
  // the whole path is the root's name.
  const auto slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (auto* root : context.Roots) {
    if (root->Name() != rootName) continue;
    Engine::GameObject* object = slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
    // The first root with the name decides; a later one of the same name is not tried.
    return object ? object->Get<::UI::Button>() : nullptr;
  }
  return nullptr;
}

}  // namespace Game::UI::Buttons
