#pragma once
// The six signals of one object live in the kernel, where the hungry dinosaur's installer can
// declare some of them in its own scope too.
#include "kernel/Interactable/Signals/ObjectSignals.h"
