/*
 * Writes the version into the first text found under its object, then switches that whole object
 * on or off. Both are settled once, at injection.
 */
#include "hud/UIStatusLabels/UIVersionDisplay.h"

#include "kernel/Configuration/GameVersion.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/ui/Text.h"

namespace Game::UI {

const Engine::FieldTable<UIVersionDisplay>& UIVersionDisplay::Fields() {
  static const Engine::FieldTable<UIVersionDisplay> table{{"ShowOnlyInQA", &UIVersionDisplay::ShowOnlyInQA}};
  return table;
}

void UIVersionDisplay::Construct(DI::Resolver& r) { Construct(r.Resolve<Configuration::GameVersion>()); }

void UIVersionDisplay::Construct(const Configuration::GameVersion& gameVersion) {
  if (auto* label = GetGameObject().GetInChildren<::UI::Text>(true)) label->SetText("v" + gameVersion.Version);
  // With ShowOnlyInQA at its default of true only the QA test counts; a scene that sets it to
  // false shows the label in every build.
  GetGameObject().SetActive(gameVersion.VersionType == Configuration::GameVersionType::QA || !ShowOnlyInQA);
}

}  // namespace Game::UI
