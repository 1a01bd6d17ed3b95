#pragma once
#include <cstdint>

namespace DI {
class SignalBus;
}

namespace Game::UI::Chapters {

class ChapterProgress;
struct ChapterServices;

// A press of the menu's chapter button or of the cover itself, on the stored chapter: the very first
// press on the device plays the stored comics (and marks the first press in the common storage and
// the profile's); a closed chapter ignores it; otherwise the chapter's map opens on the level its
// progress gives.
void OnChapterClick(ChapterServices& services, const ChapterProgress& progress);

// The interface click that every chapter control plays after its action.
void PlayClickSound(DI::SignalBus& signalBus);

}  // namespace Game::UI::Chapters
