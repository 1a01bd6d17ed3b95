#pragma once
#include "platform/di/IDisposable.h"

namespace Game::Managers::PackManager {

class LevelPack;

// One queue of packs, loaded one at a time in the order queued. The packs must outlive their stay
// in the queue (Remove takes one out).
class IPackLoader : public DI::IDisposable {
 public:
  virtual void Load(LevelPack& pack) = 0;
  virtual void Remove(LevelPack& pack) = 0;
  // 0 to 1, for the current file.
  virtual float GetDownloadProgress() const = 0;
  virtual bool IsLoading() const = 0;
};

}  // namespace Game::Managers::PackManager
