#pragma once

#include "platform/di/SignalBus.h"

namespace Game::Entities::Interactable::States {
class BaseState;
}
namespace Game::Entities::Interactable::Interfaces {
class IResourceDropSettingsProvider;
}

// The start, change and stop records of the object progress bars that the states drive. Each names
// the state it is about, which is the key of its bar.

namespace Game::UI::TapableBar::Signals {
struct TapableBarStartedSignal {
  Entities::Interactable::States::BaseState* ManyInteractState = nullptr;
  float Value = 0;  // fill 0..1
};
struct TapableBarUpdatedSignal {
  Entities::Interactable::States::BaseState* ManyInteractState = nullptr;
  float Value = 0;  // fill 0..1
};
struct TapableBarStopedSignal {
  Entities::Interactable::States::BaseState* ManyInteractState = nullptr;
};
}  // namespace Game::UI::TapableBar::Signals

namespace Game::UI::ProducingBar::Signals {
struct ProducingStartSignal {
  Entities::Interactable::States::BaseState* State = nullptr;
  float Value = 0;  // seconds of one cycle
  float Speed = 1;  // rate
};
struct ProducingStopSignal {
  Entities::Interactable::States::BaseState* State = nullptr;
};
struct ProducingSpeedChangedSignal {
  Entities::Interactable::States::BaseState* State = nullptr;
  float Value = 1;  // new rate
};
}  // namespace Game::UI::ProducingBar::Signals

namespace Game::UI::WorkerProducingBar::Signals {
struct WorkerProducingStartSignal : ProducingBar::Signals::ProducingStartSignal {};
struct WorkerProducingStopSignal : ProducingBar::Signals::ProducingStopSignal {};
struct WorkerProducingSpeedChangedSignal : ProducingBar::Signals::ProducingSpeedChangedSignal {};
}  // namespace Game::UI::WorkerProducingBar::Signals

namespace Game::UI::DroppableBar::Signals {
// The bar of a producer that workers are dropped into.
struct DroppableProducingStartSignal {
  Entities::Interactable::States::BaseState* State = nullptr;
  int WorkerCount = 0;
  float Value = 0;  // seconds of one cycle
  float Speed = 1;  // rate
};
struct DroppableProducingChangedSignal : DroppableProducingStartSignal {};
struct DroppableProducingStopSignal {
  Entities::Interactable::States::BaseState* State = nullptr;
};
// The bar of a site that several workers share.
struct SeveralWorkerInteractStartSignal {
  Entities::Interactable::States::BaseState* State = nullptr;
  int WorkerCount = 0;
  float Value = 0;       // seconds of one worker's work
  float Speed = 1;       // the site's rate
  float WorkerKoef = 1;  // what each further worker adds, as a fraction of the first's speed plus 1
};
struct SeveralWorkerInteractChangedSignal : SeveralWorkerInteractStartSignal {};
struct SeveralWorkerInteractStopSignal {
  Entities::Interactable::States::BaseState* State = nullptr;
};
}  // namespace Game::UI::DroppableBar::Signals

namespace Game::UI::RoundBar::Signals {
struct RestoreableTapStartSignal {
  Entities::Interactable::Interfaces::IResourceDropSettingsProvider* ResourceTapProviderState = nullptr;
  float Value = 0;    // full seconds
  float Offset = -1;  // seconds left; -1 unless set
  float Speed = 1;    // rate
};
struct RestoreableTapStopSignal {
  Entities::Interactable::Interfaces::IResourceDropSettingsProvider* ResourceTapProviderState = nullptr;
};
struct RestoreableTapHideSignal {
  bool _isShowing = false;  // a task on the object exists
  Entities::Interactable::Interfaces::IResourceDropSettingsProvider* ResourceTapProviderState = nullptr;
};
struct RestoreableTapSpeedChangedSignal {
  Entities::Interactable::Interfaces::IResourceDropSettingsProvider* State = nullptr;
  float Value = 1;  // new rate
};
}  // namespace Game::UI::RoundBar::Signals

namespace Game::UI::RestoreableBar::Signals {
struct RestoreableStartRestoreSignal {
  Entities::Interactable::States::BaseState* RestoreableState = nullptr;
  float CurrentValue = 0;  // seconds left
  float MaxValue = 0;      // full seconds
  float Multiplier = 1;    // rate
};
struct RestoreableStopRestoreSignal {
  Entities::Interactable::States::BaseState* RestoreableState = nullptr;
};
struct RestoreableSpeedChangedSignal {
  Entities::Interactable::States::BaseState* RestoreableState = nullptr;
  float Value = 1;  // new rate
};
}  // namespace Game::UI::RestoreableBar::Signals

namespace Game::UI::CooldownBar::Signals {
struct CooldownStartSignal {
  Entities::Interactable::States::BaseState* State = nullptr;
  float Time = 0;     // seconds left
  float MaxTime = 0;  // full seconds
};
struct CooldownStopSignal {
  Entities::Interactable::States::BaseState* State = nullptr;
};
}  // namespace Game::UI::CooldownBar::Signals

namespace Game::UI {
// Each kind's records, declared on the level scene's bus by that kind's installer.
inline void DeclareTapableBarSignals(DI::SignalBus& bus) {
  bus.DeclareSignal<TapableBar::Signals::TapableBarStartedSignal>();
  bus.DeclareSignal<TapableBar::Signals::TapableBarUpdatedSignal>();
  bus.DeclareSignal<TapableBar::Signals::TapableBarStopedSignal>();
}
inline void DeclareProducingBarSignals(DI::SignalBus& bus) {
  bus.DeclareSignal<ProducingBar::Signals::ProducingStartSignal>();
  bus.DeclareSignal<ProducingBar::Signals::ProducingStopSignal>();
  bus.DeclareSignal<ProducingBar::Signals::ProducingSpeedChangedSignal>();
}
inline void DeclareWorkerProducingBarSignals(DI::SignalBus& bus) {
  bus.DeclareSignal<WorkerProducingBar::Signals::WorkerProducingStartSignal>();
  bus.DeclareSignal<WorkerProducingBar::Signals::WorkerProducingStopSignal>();
  bus.DeclareSignal<WorkerProducingBar::Signals::WorkerProducingSpeedChangedSignal>();
}
inline void DeclareDroppableBarSignals(DI::SignalBus& bus) {
  bus.DeclareSignal<DroppableBar::Signals::DroppableProducingStartSignal>();
  bus.DeclareSignal<DroppableBar::Signals::DroppableProducingChangedSignal>();
  bus.DeclareSignal<DroppableBar::Signals::DroppableProducingStopSignal>();
  bus.DeclareSignal<DroppableBar::Signals::SeveralWorkerInteractStartSignal>();
  bus.DeclareSignal<DroppableBar::Signals::SeveralWorkerInteractChangedSignal>();
  bus.DeclareSignal<DroppableBar::Signals::SeveralWorkerInteractStopSignal>();
}
inline void DeclareRoundBarSignals(DI::SignalBus& bus) {
  bus.DeclareSignal<RoundBar::Signals::RestoreableTapStartSignal>();
  bus.DeclareSignal<RoundBar::Signals::RestoreableTapStopSignal>();
  bus.DeclareSignal<RoundBar::Signals::RestoreableTapHideSignal>();
  bus.DeclareSignal<RoundBar::Signals::RestoreableTapSpeedChangedSignal>();
}
inline void DeclareRestoreableBarSignals(DI::SignalBus& bus) {
  bus.DeclareSignal<RestoreableBar::Signals::RestoreableStartRestoreSignal>();
  bus.DeclareSignal<RestoreableBar::Signals::RestoreableStopRestoreSignal>();
  bus.DeclareSignal<RestoreableBar::Signals::RestoreableSpeedChangedSignal>();
}
inline void DeclareCooldownBarSignals(DI::SignalBus& bus) {
  bus.DeclareSignal<CooldownBar::Signals::CooldownStartSignal>();
  bus.DeclareSignal<CooldownBar::Signals::CooldownStopSignal>();
}
// Every record above, for a scene that shows no bars but runs the states that fire them.
inline void DeclareProgressBarSignals(DI::SignalBus& bus) {
  DeclareTapableBarSignals(bus);
  DeclareProducingBarSignals(bus);
  DeclareWorkerProducingBarSignals(bus);
  DeclareDroppableBarSignals(bus);
  DeclareRoundBarSignals(bus);
  DeclareRestoreableBarSignals(bus);
  DeclareCooldownBarSignals(bus);
}
}  // namespace Game::UI
