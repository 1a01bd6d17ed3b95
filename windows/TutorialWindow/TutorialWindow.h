#pragma once
#include <cstdint>

#include "kernel/WindowManager/IWindow.h"

namespace Game::UI::Windows::TutorialWindow {

// The tutorial overlay window. While one is open and showing, the gamepad focus keeps to the
// tutorial's filtered objects.
class TutorialWindow : public IWindow {
 public:
  // What a step asks of the player, and so how the overlay is laid out and what closes it.
  enum class EState : int32_t {
    TargetClick = 0,
    AnyClick = 1,
    Bonus = 2,
    GuideClick = 3,
    TimeBar = 4,
    Goal = 5,
    Resource = 6,
    None = 7,
    GoalAnyClick = 8,
    TwoObjectTargetClick = 9,
    TwoObjectAnyClick = 10,
    DragAndDrop = 11,
    EmptyClick = 12,
    BonusEmptyClick = 13,
  };
};

// The arrows the overlay points at its targets with.
class ArrowTutorial {
 public:
  enum class EArrowType : int32_t { Down = -1, DownRight = 0, Right = 1, UpRight = 2, Up = 3, Empty = 4 };
};

}  // namespace Game::UI::Windows::TutorialWindow
