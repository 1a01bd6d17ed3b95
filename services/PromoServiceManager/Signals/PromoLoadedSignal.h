#pragma once

namespace Game::Managers::PromoServiceManager::Signals {

// The promotion feed was published: at least one entry has its picture. Fired at most once a run.
struct PromoLoadedSignal {};

}  // namespace Game::Managers::PromoServiceManager::Signals
