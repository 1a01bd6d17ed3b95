#pragma once
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/Tasks/ETaskStatus.h"

namespace Game::Managers::TaskManager {

class ITaskTarget;

// One order on an object: what it works on, what it took from the stock, and where it stands.
class Task {
 public:
  Task(ITaskTarget& target, std::vector<Entities::ResourceStack> borrowedResources, float createTime,
       bool ignoreCancel)
      : _borrowedResources(std::move(borrowedResources)),
        _createTime(createTime),
        _target(&target),
        _ignoreCancel(ignoreCancel) {}

  ITaskTarget& GetTarget() const { return *_target; }
  ETaskStatus GetStatus() const { return _status; }
  void SetStatus(ETaskStatus status) { _status = status; }
  const std::vector<Entities::ResourceStack>& GetBorrowedResources() const { return _borrowedResources; }
  float GetCreateTime() const { return _createTime; }
  bool IsIgnoreCancel() const { return _ignoreCancel; }
  void SetIgnoreCancel(bool ignoreCancel) { _ignoreCancel = ignoreCancel; }

 private:
  std::vector<Entities::ResourceStack> _borrowedResources;
  float _createTime = 0;
  ITaskTarget* _target;
  ETaskStatus _status = ETaskStatus::Pending;
  bool _ignoreCancel = false;
};

}  // namespace Game::Managers::TaskManager
