#pragma once
#include "tests/kernel/ContractDefaults.h"

namespace FrameTest {

// The worker side of an interactable object, for fakes whose tests never send a worker.
using InteractableTargetStub = KernelTest::InteractableDefaults<>;

}  // namespace FrameTest
