/*
 * Start gives the shared fade manager the target alpha; completion is then read from that manager.
 */
#include "frame/SceneManager/Commands/CommandStateFade.h"

#include "frame/Fade/FadeManager.h"

namespace Game::Managers::SceneManager {

void CommandStateFade::Start() { _fadeManager.SetAlpha(_targetAlpha); }

bool CommandStateFade::IsComplete() const { return _fadeManager.IsFadeCompleted(); }

}  // namespace Game::Managers::SceneManager
