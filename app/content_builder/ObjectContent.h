#pragma once
#include <filesystem>

namespace Bundle {
class BundleWriter;
}

namespace ContentBuilder {

// content/skeletons/<name>.json -> the common bundle at "Assets/Skeletons/<name>.json". Each file
// must read as a skeleton the game can play (a duration above 0, no two animations of one name, ...)
// and name only frames its atlas has (content/atlases/<tag>/<frame>.png), of an atlas tag the game
// binds. Returns the count.
int AddSkeletons(Bundle::BundleWriter& common, const std::filesystem::path& skeletonsFolder,
                 const std::filesystem::path& atlasesFolder);

// content/balance/<family>.<name>.json -> the common bundle at "Assets/Balance/<family>.<name>.json",
// each a BalanceSettings record the game reads. Returns the count.
int AddBalanceSettings(Bundle::BundleWriter& common, const std::filesystem::path& balanceFolder);

// content/fsm/<name>.json -> <out>/fsm/, each a state-machine graph the game can run (no transition
// to an unknown state, a start state among the states, ...). Returns the count.
int CopyFsmGraphs(const std::filesystem::path& fsmFolder, const std::filesystem::path& out);

// Every refusal throws std::runtime_error naming the file, the animation, state or object, and the
// field.

}  // namespace ContentBuilder
