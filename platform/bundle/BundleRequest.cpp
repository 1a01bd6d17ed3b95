/*
 * Settles a bundle request, making sure that a missing bundle always completes with a non-empty
 * error.
 */
#include "platform/bundle/BundleRequest.h"

namespace Bundle {

void BundleRequest::Finish(std::unique_ptr<AssetBundle> bundle, std::string error) {
  _bundle = std::move(bundle);
  if (!_bundle && error.empty()) error = "the bundle could not be opened";
  Complete(_bundle ? std::string() : std::move(error));
}

}  // namespace Bundle
