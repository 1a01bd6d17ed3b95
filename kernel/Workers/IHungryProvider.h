#pragma once

namespace Game::Entities::Workers {

// A worker that must be fed between jobs (the hungry dinosaur).
class IHungryProvider {
 public:
  virtual ~IHungryProvider() = default;
  virtual bool IsHungry() const = 0;
  // Its feeding building fed it.
  virtual void Feed() = 0;
  // A job is done: it is hungry again.
  virtual void Hungry() = 0;
  // No object of its kind is left to work on, so it never needs feeding again.
  virtual bool IsAllFeed() const = 0;
};

}  // namespace Game::Entities::Workers
