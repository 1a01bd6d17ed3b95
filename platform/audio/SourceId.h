#pragma once
#include <cstdint>

namespace Audio {

// A source of the audio system: slot index plus generation. The generation goes up when the slot
// is freed, so an id kept after its source was destroyed reads as none and every call with it does
// nothing. A zero generation is none.
struct SourceId {
  uint32_t Index = 0;
  uint32_t Generation = 0;
  bool IsNull() const { return Generation == 0; }
  friend bool operator==(SourceId, SourceId) = default;
};

}  // namespace Audio
