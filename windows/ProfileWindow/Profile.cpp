/*
 * Builds a profile row and handles its click and its selected look. The factory opens a child
 * scope, lets ProfileInstaller fill it, resolves the row and then gives the scope to the row. A
 * click is passed to the window, which decides on the selection and calls Select or Unselect back.
 */
#include "windows/ProfileWindow/Profile.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "windows/ProfileWindow/ProfileInstaller.h"
#include "windows/ProfileWindow/ProfileWindow.h"

namespace Game::UI::Windows::ProfileWindow {

namespace {

template <typename T>
T& RowPart(Engine::GameObject& row, const char* path, const char* typeName) {
  // A missing object and an object without a T both end in the same error, so the callers get a
  // valid reference or an exception.
  auto* object = row.Find(path);
  T* part = object ? object->Get<T>() : nullptr;
  if (!part)
    throw Engine::SceneDataError("profile row template: no \"" + std::string(path) + "\" with a " + typeName);
  return *part;
}

}  // namespace

Profile::Profile() = default;
Profile::~Profile() = default;

Profile& Profile::Factory::Create(const std::string& displayName) {
  std::unique_ptr<DI::Container> scope = _scope.CreateChild();
  ProfileInstaller installer(displayName, _rowTemplate, _engine);
  scope->Install(installer);
  Profile& row = scope->Resolve<Profile>();
  scope->Initialize();
  // Moved only after the row is resolved and the scope initialized. If a step above throws, the
  // local pointer still owns the scope and frees it.
  row._scope = std::move(scope);
  return row;
}

void Profile::Construct(const std::string& displayName, ProfileWindow& window) {
  auto& row = GetGameObject();
  _selectedProfileClick = &RowPart<::UI::Button>(row, "Button", "Button");
  _text = &RowPart<::UI::Text>(row, "Text", "Text");
  _select = &RowPart<::UI::Image>(row, "Select", "Image");
  _unselect = &RowPart<::UI::Image>(row, "Unselect", "Image");
  _profileWindow = &window;
  _text->SetText(displayName);
  // The display name doubles as the key by which the window finds this row.
  _prefabName = displayName;
  _click = _selectedProfileClick->AddListener([this] { _profileWindow->OnSelectedProfile(this); });
}

void Profile::Select() {
  _select->SetEnabled(true);
  _select->SetColor({1, 1, 1, 1});
}

// Only the colour changes: the image stays enabled and turns a 30% grey, while Select brings it
// back to full white.
void Profile::Unselect() { _select->SetColor({0.3f, 0.3f, 0.3f, 1}); }

}  // namespace Game::UI::Windows::ProfileWindow
