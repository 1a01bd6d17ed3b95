#pragma once
#include "platform/render/SpriteRenderer.h"

namespace Skeleton {

// The renderer a skeletal view draws its frames through when its object brings none: a sprite
// renderer that says it draws a skeleton.
class SkeletalRenderer final : public Render::SpriteRenderer {
 public:
  Render::RendererType Type() const override { return Render::RendererType::Skeletal; }
};

}  // namespace Skeleton
