#pragma once
#include <memory>
#include <string>

#include "platform/bundle/AssetBundle.h"
#include "platform/core/AsyncOperation.h"

namespace Bundle {

// A bundle being opened in the engine's async step. Done without error: the bundle is there until
// someone takes it. Done with an error: the error says why the file is no bundle.
class BundleRequest final : public Engine::AsyncOperation {
 public:
  AssetBundle* Bundle() const { return _bundle.get(); }
  std::unique_ptr<AssetBundle> TakeBundle() { return std::move(_bundle); }

  // Producer side: completes the operation with the bundle, or with `error` when it is null.
  void Finish(std::unique_ptr<AssetBundle> bundle, std::string error);

 private:
  std::unique_ptr<AssetBundle> _bundle;
};

}  // namespace Bundle
