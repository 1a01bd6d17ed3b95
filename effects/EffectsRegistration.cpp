/*
 * Fills two registries with what scene data and templates refer to by text: installers go into
 * one, components into the other. Nothing is built from the effects here; each call ties a type to
 * a string key and, where needed, to a service its construction takes. The string is the contract
 * with the data, so a class can be renamed freely in code, while changing its key would leave data
 * that uses the old one unmatched.
 */
#include "effects/EffectsRegistration.h"

#include "effects/EffectsInstaller/EffectsInstaller.h"
#include "effects/FXAdditionalWorker/FXAdditionalWorker.h"
#include "effects/FXArrow/FXArrow.h"
#include "effects/FXBonusSlot/FXBonusSlotEffect.h"
#include "effects/FXChestItemManager/FXChestItem.h"
#include "effects/FXCoinManager/FXCoin.h"
#include "effects/FXDroppableItemManager/FXDroppableItem.h"
#include "effects/FXDust/FXDust.h"
#include "effects/FXFlyingGoalManager/FXFlyingGoal.h"
#include "effects/FXDropResourcesManager/FXDroppableResource.h"
#include "effects/FXFloatingResourcesManager/FXFloatingResource.h"
#include "effects/FXHammerManager/FXHammer.h"
#include "effects/FXOutlineManager/FXOutline.h"
#include "effects/FXPlayer/FXPlayable.h"
#include "effects/FXTaskMarkerFailed/FXTaskMarkerFailed.h"
#include "effects/FXWinStarManager/FXWinStar.h"
#include "effects/FXWinStarManager/FXWinStarInstaller.h"
#include "effects/ProjectEffectsInstaller/ProjectEffectsInstaller.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"

namespace Game {

void RegisterEffects(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                     const Engine::ITime& time, Tween::TweenSystem& tweens) {
  // The installer keeps the tween system by reference, so that system must outlive every installer
  // made from this entry.
  installers.Register<Effects::EffectsInstaller>("EffectsInstaller", tweens);
  // The playables are the only components here registered through RegisterWith, which adds the
  // clock as an extra argument; the others are registered with their key alone.
  components.RegisterWith<FX::FXPlayable>("FXPlayable", time);
  components.RegisterWith<FX::LoopFXPlayable>("LoopFXPlayable", time);
  components.Register<FX::FXDroppableResource>("FXDroppableResource");
  components.Register<FX::FXFloatingResource>("FXFloatingResource");
  components.Register<FX::FXNegativeFloatingResource>("FXNegativeFloatingResource");
  components.Register<FX::FXTaskMarkerFailed>("FXTaskMarkerFailed");
  components.Register<FX::FXArrow>("FXArrow");
  components.Register<FX::FXPathDot>("FXPathDot");
  components.Register<FX::FXHammer>("FXHammer");
  components.Register<FX::FXBonusSlotEffect>("FXBonusSlotEffect");
  components.Register<FX::FXOutline>("FXOutline");
  components.Register<FX::FXDust>("FXDust");
  components.Register<FX::FXAdditionalWorker>("FXAdditionalWorker");
  components.Register<FX::FXWinStar>("FXWinStar");
  // Like the two effects installers, this one is registered with the tween system, and it goes
  // into the installer registry although component entries surround it.
  installers.Register<FX::FXWinStarInstaller>("FXWinStarInstaller", tweens);
  installers.Register<Effects::ProjectEffectsInstaller>("ProjectEffectsInstaller", tweens);
  components.Register<FX::FXFlyingGoal>("FXFlyingGoal");
  components.Register<FX::FXDroppableItem>("FXDroppableItem");
  components.Register<FX::FXChestItem>("FXChestItem");
  components.Register<FX::FXCoin>("FXCoin");
}

}  // namespace Game
