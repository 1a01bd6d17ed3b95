/*
 * Start sends the shared fade manager to alpha 0; IsComplete reports that manager's own state.
 */
#include "frame/SceneManager/Commands/CommandStateFadeOut.h"

#include "frame/Fade/FadeManager.h"

namespace Game::Managers::SceneManager {

void CommandStateFadeOut::Start() { _fadeManager.SetAlpha(0); }

bool CommandStateFadeOut::IsComplete() const { return _fadeManager.IsFadeCompleted(); }

}  // namespace Game::Managers::SceneManager
