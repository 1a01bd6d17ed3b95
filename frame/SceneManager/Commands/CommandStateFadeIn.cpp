/*
 * Start sends the shared fade manager to alpha 1; IsComplete reports that manager's own state.
 */
#include "frame/SceneManager/Commands/CommandStateFadeIn.h"

#include "frame/Fade/FadeManager.h"

namespace Game::Managers::SceneManager {

void CommandStateFadeIn::Start() { _fadeManager.SetAlpha(1); }

bool CommandStateFadeIn::IsComplete() const { return _fadeManager.IsFadeCompleted(); }

}  // namespace Game::Managers::SceneManager
