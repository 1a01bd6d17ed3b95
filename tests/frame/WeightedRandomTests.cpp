/*
 * Checks the weighted choice from two sides: a scripted random source shows which element each
 * single draw lands on, and a seeded one shows that many draws follow the weights. Empty lists,
 * all-zero weights and a negative total are covered as well.
 */
#include "frame/Helpers/WeightedRandom.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

using Game::Helpers::WeightedRandom;

namespace {

// Gives the scripted choice and remembers the bound it was asked for.
class ScriptedRandom final : public Engine::IRandom {
 public:
  explicit ScriptedRandom(int choice) : _choice(choice) {}
  int Next(int n) override {
    LastBound = n;
    // A bound of zero has no valid choice, so the script is ignored then.
    return n <= 0 ? 0 : _choice;
  }
  int Range(int minInclusive, int) override { return minInclusive; }
  float RangeFloat(float min, float) override { return min; }
  // Starts at -1, so that a recorded 0 proves Next was called with 0.
  int LastBound = -1;

 private:
  int _choice;
};

struct Item {
  std::string Name;
  int Weight = 0;
};

int WeightOf(const Item& item) { return item.Weight; }

}  // namespace

// The weights 1, 0 and 3 add up to the bound 4. Draw 0 falls to A and draws 1 to 3 to C; B's span
// is empty, so no draw reaches it.
TEST(WeightedRandom, EachChoiceFallsInTheSpanOfItsElement) {
  const std::vector<Item> items{{"A", 1}, {"B", 0}, {"C", 3}};
  struct Case { int choice; const char* expected; };
  for (auto c : {Case{0, "A"}, Case{1, "C"}, Case{2, "C"}, Case{3, "C"}}) {
    ScriptedRandom rand(c.choice);
    EXPECT_EQ(WeightedRandom::Choose(items, WeightOf, rand).Name, c.expected) << c.choice;
    EXPECT_EQ(rand.LastBound, 4);
  }
}

TEST(WeightedRandom, AllZeroGivesTheFirstAndEmptyGivesTheDefault) {
  ScriptedRandom rand(0);
  const std::list<Item> zeros{{"first", 0}, {"second", 0}};
  EXPECT_EQ(WeightedRandom::Choose(zeros, WeightOf, rand).Name, "first");
  EXPECT_EQ(rand.LastBound, 0);

  int calls = 0;
  WeightedRandom::GetWeightDelegate<const Item*> counting = [&](const Item* const&) { return ++calls; };
  const std::vector<const Item*> none;
  EXPECT_EQ(WeightedRandom::Choose(none, counting, rand), nullptr);
  EXPECT_EQ(calls, 0);
}

TEST(WeightedRandom, ANegativeTotalIsAnError) {
  ScriptedRandom rand(0);
  // The total is 2 - 3 = -1.
  const std::vector<Item> items{{"A", 2}, {"B", -3}};
  EXPECT_THROW(WeightedRandom::Choose(items, WeightOf, rand), std::invalid_argument);
}

TEST(WeightedRandom, SeededDrawsFollowTheWeights) {
  Engine::SeededRandom rand(7);
  const std::vector<Item> items{{"rare", 1}, {"never", 0}, {"common", 9}};
  int rare = 0, common = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::string name = WeightedRandom::Choose(items, WeightOf, rand).Name;
    ASSERT_NE(name, "never");
    (name == "rare" ? rare : common)++;
  }
  // Weights 1 and 9 make about 200 rare and 1800 common draws expected out of 2000; the factor 4
  // leaves wide room below the true 9.
  EXPECT_GT(common, rare * 4);
  EXPECT_GT(rare, 0);
}
