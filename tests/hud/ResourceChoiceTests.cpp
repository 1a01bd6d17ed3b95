// The resource choice popup over level 4's switch patch, a real switchable restoring source.
#include <gtest/gtest.h>

#include "frame/Input/IUIElement.h"
#include "frame/Input/Signals/InputUIBlockedSignal.h"
#include "frame/Input/Signals/InputUIUnblockedSignal.h"
#include "hud/SelectableResources/UISelectableResourcesManager.h"
#include "kernel/Interactable/Signals/ResourcesSelectSignals.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "states/RestoreableState/SwitchRestoreableState.h"
#include "tests/hud/HudWorld.h"

namespace {

using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::States::SwitchRestoreableState;
using Game::UI::UISelectableResourcesManager;
using EState = Game::Entities::Interactable::States::RestoreableState::EState;

// Adds the level's switch patch and a running count of input blocks to the HUD world. Call Watch
// after Play and before the tap, since the count starts from 0 at that moment.
struct ChoiceWorld : HudTest::HudWorld {
  SwitchRestoreableState* Patch() {
    SwitchRestoreableState* found = nullptr;
    // Returning false stops at the first patch found. The result stays null when the level has
    // none, so callers assert on it.
    Level.Game->engine->GetWorld().ForEachOfType<SwitchRestoreableState>([&found](SwitchRestoreableState& s) {
      found = &s;
      return false;
    });
    return found;
  }
  UISelectableResourcesManager& Choices() { return In<UISelectableResourcesManager>(); }
  // World input: how many interface elements block it now, as told on the bus.
  int blocking = 0;
  // Declared after the counter and so destroyed before it, because the handlers change the counter
  // through this.
  std::vector<DI::Subscription> watch;
  void Watch() {
    namespace S = Game::Managers::InputManager::Signals;
    auto& bus = In<DI::SignalBus>();
    watch.push_back(bus.Subscribe<S::InputUIBlockedSignal>([this] { ++blocking; }));
    watch.push_back(bus.Subscribe<S::InputUIUnblockedSignal>([this] { --blocking; }));
  }
};

TEST(ResourceChoice, ATapOpensThePopupInTypeOrderAndAChoiceClosesItBeforeTheWorkIsOrdered) {
  ChoiceWorld w;
  if (!w.Play(4)) return;
  SwitchRestoreableState* patch = w.Patch();
  ASSERT_NE(patch, nullptr);
  // With fewer than two choices the order loop would compare nothing and pass without proving
  // anything.
  ASSERT_GT(patch->GetChoices().size(), 1u);
  w.Watch();
  patch->Tap();
  ASSERT_EQ(patch->GetState(), EState::WaitingCommand);
  Game::UI::UISelectableResources* popup = w.Choices().Find(patch);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsShowing());
  EXPECT_EQ(popup->GetGameObject().Position(), patch->GetProgressBarPosition());
  EXPECT_EQ(popup->GetGameObject().Parent(), &w.Node("SelectableResources"));
  EXPECT_EQ(w.blocking, 1) << "world input is blocked while it is open";
  const auto& buttons = popup->Buttons();
  ASSERT_EQ(buttons.size(), patch->GetChoices().size());
  for (size_t i = 1; i < buttons.size(); ++i) {
    // Strictly rising, so the same type offered twice would fail as well. The sibling index is
    // checked too, because the order in the list does not by itself fix the order on screen.
    EXPECT_LT(static_cast<int>(buttons[i - 1]->GetType()), static_cast<int>(buttons[i]->GetType()));
    EXPECT_LT(buttons[i - 1]->GetGameObject().SiblingIndex(), buttons[i]->GetGameObject().SiblingIndex());
  }
  Game::UI::UISelectableResourcesButton* last = buttons.back();
  // Copied before the click, since the click sends the button back to its pool and its type may
  // not be relied on afterwards.
  const EResourceType chosen = last->GetType();
  // No frame is stepped after this: closing the popup, unblocking input and starting the work all
  // happen within the click.
  last->GetButton()->Click();
  EXPECT_EQ(w.Choices().Find(patch), nullptr) << "the choice closes it";
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_EQ(w.blocking, 0);
  EXPECT_EQ(patch->GetCurrentType(), chosen);
  EXPECT_NE(patch->GetState(), EState::WaitingCommand);
  // A button gone back to its pool orders nothing any more.
  EXPECT_FALSE(last->GetButton()->HasListeners());
}

TEST(ResourceChoice, TheBackdropCancelsAndAPopupOpenWhenTheLevelGoesGivesInputBack) {
  ChoiceWorld w;
  if (!w.Play(4)) return;
  SwitchRestoreableState* patch = w.Patch();
  ASSERT_NE(patch, nullptr);
  w.Watch();
  patch->Tap();
  Game::UI::UISelectableResources* popup = w.Choices().Find(patch);
  ASSERT_NE(popup, nullptr);
  popup->GetBackdrop()->Click();
  EXPECT_EQ(w.Choices().Find(patch), nullptr);
  // Cancelling must also take the patch out of WaitingCommand, or it would go on waiting for a
  // choice that no popup offers.
  EXPECT_EQ(patch->GetState(), EState::Ready) << "back to idle";
  EXPECT_EQ(w.blocking, 0);
  // A close for a source without a popup changes nothing.
  w.In<DI::SignalBus>().Fire(Game::UI::SelectableResources::Signals::ResourcesSelectedSignal{patch});
  // Opening again after the stray close shows that the patch and the manager are both still
  // usable, and the count of 1 that the close did not unbalance the blocking.
  patch->Tap();
  ASSERT_NE(w.Choices().Find(patch), nullptr);
  EXPECT_EQ(w.blocking, 1);
  // Called directly while the popup is open, with neither a choice nor a cancel. Without the
  // unblock signal here, world input would stay blocked after the popup is gone.
  w.Choices().Dispose();
  EXPECT_EQ(w.blocking, 0) << "the level's end closes what is open";
}

}  // namespace
