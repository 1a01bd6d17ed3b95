/*
 * Tests two window components on a headless engine that is stepped by hand. The button component
 * gets direct pointer calls, and the frames stepped after them let its scale tweens advance. The
 * opening component listens on a signal bus, while the animation it restarts is moved on by
 * calling Update directly, so its track time is known exactly.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Entry.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "tests/frame/HeadlessTestEngine.h"
#include "tests/platform/skeleton/SkeletonSamples.h"
#include "windows/WindowManager/ButtonScaleAnimationComponent.h"
#include "windows/WindowManager/OpenAnimationComponent.h"
#include "windows/WindowManager/Signals/OpenWindowSignal.h"

using Game::UI::Windows::ButtonScaleAnimationComponent;
using Game::UI::Windows::OpenAnimationComponent;

namespace {
struct Kit {
  FrameTest::HeadlessTestEngine Core{1.0 / 60.0};
  Engine::World& World() { return Core.engine->GetWorld(); }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) Core.engine->StepFrame();
  }
};
}  // namespace

TEST(ButtonScaleAnimationComponent, APressShrinksTheTargetAndTheReleaseFinishesThatAndReturnsToTheRememberedScale) {
  Kit kit;
  auto& target = kit.World().Create("Button");
  // The component is added while the scale is still 1, and the target is set to 2 only afterwards.
  // The two values differ so that the checks can tell a return to the remembered 1 from a return
  // to the scale before the press.
  auto& component = target.Add<ButtonScaleAnimationComponent>(*kit.Core.tweens);
  component.ScaleMultiply = 0.5f;
  target.SetLocalScale({2, 2, 1});
  EXPECT_EQ(component.OriginalScale().x, 1) << "the scale at creation is the one it returns to";

  component.OnPointerDown();
  // Four frames of 1/60 s are about 0.07 s, short enough to catch the press tween midway. It runs
  // from 2 towards the remembered 1 times 0.5, which is 0.5, and not towards 2 times 0.5.
  kit.Step(4);
  EXPECT_LT(target.LocalScale().x, 2);
  EXPECT_GT(target.LocalScale().x, 0.5f);
  component.OnPointerUp();
  EXPECT_FLOAT_EQ(target.LocalScale().x, 0.5f) << "the press tween jumped to its end";
  kit.Step(10);
  EXPECT_FLOAT_EQ(target.LocalScale().x, 1);
  EXPECT_FLOAT_EQ(target.LocalScale().z, 1);

  // A release without a press still returns to the remembered scale.
  target.SetLocalScale({3, 3, 3});
  component.OnPointerUp();
  kit.Step(10);
  EXPECT_FLOAT_EQ(target.LocalScale().y, 1);
}

TEST(OpenAnimationComponent, EachOpeningOfItsWindowRestartsTheCharactersAnimationUntilItIsDisposed) {
  Kit kit;
  DI::SignalBus bus;
  bus.DeclareSignal<Game::UI::Windows::Signals::OpenWindowSignal>();
  Skeleton::SkeletonLibrary library;
  library.Add(SampleSkeleton());
  auto& character = kit.World().Create("Character");
  auto& view = character.Add<Skeleton::SkeletalView>(library, kit.Core.engine->Time(), kit.Core.engine->Log());
  view.SetSkeletonName("Placeholder");
  view.Initialize();
  auto& opening = character.Add<OpenAnimationComponent>();
  opening.Construct(bus);

  bus.Fire(Game::UI::Windows::Signals::OpenWindowSignal{});  // nothing plays yet: nothing to restart
  view.GetAnimationState().Play("idle", true);
  view.GetAnimationState().Update(0.6f);
  ASSERT_FLOAT_EQ(view.GetAnimationState().Current().TrackTime(), 0.6f);
  bus.Fire(Game::UI::Windows::Signals::OpenWindowSignal{});
  EXPECT_FLOAT_EQ(view.GetAnimationState().Current().TrackTime(), 0);

  // The track stands at 0 here, so after the 0.3 s update an opening that still reached the
  // component would show as 0 instead of 0.3.
  opening.Dispose();
  view.GetAnimationState().Update(0.3f);
  bus.Fire(Game::UI::Windows::Signals::OpenWindowSignal{});
  EXPECT_FLOAT_EQ(view.GetAnimationState().Current().TrackTime(), 0.3f);
}
