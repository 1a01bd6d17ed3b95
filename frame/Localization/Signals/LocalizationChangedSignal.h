#pragma once

namespace Game::Localization::Signals {

// A language was selected (also the one already current): every text is read again.
struct LocalizationChangedSignal {};

}  // namespace Game::Localization::Signals
