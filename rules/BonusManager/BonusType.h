#pragma once
// The bonus kinds live with the bonus interface in the kernel, where the HUD and the objects see them.
#include "kernel/BonusManager/BonusType.h"
