#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Material.h"

using Render::Material;
using Render::MaterialSlot;
using Render::ShaderVector;

TEST(Material, KeepsItsParametersAndKnowsWhichItsShaderReads) {
  Material material("Sprites/Highlight", {"_HighlightTexture", "_HighlightU"});
  EXPECT_EQ(material.Shader(), "Sprites/Highlight");
  EXPECT_TRUE(material.HasProperty("_HighlightTexture"));
  EXPECT_FALSE(material.HasProperty("_Outline"));
  EXPECT_EQ(material.GetFloat("_HighlightU"), 0);
  material.SetFloat("_HighlightU", -0.1f);
  material.SetFloat("_HighlightU", -0.2f);
  EXPECT_EQ(material.GetFloat("_HighlightU"), -0.2f);
  material.SetVector("_SpriteBounds", {0.25f, 0.5f, 0.5f, 0.25f});
  EXPECT_EQ(material.GetVector("_SpriteBounds"), (ShaderVector{0.25f, 0.5f, 0.5f, 0.25f}));
  EXPECT_EQ(material.GetVector("_Elsewhere"), ShaderVector{});
}

TEST(MaterialSlot, ARendererGetsItsOwnCopyOnceAndSharedMaterialsStayUntouched) {
  auto shared = std::make_shared<Material>("Sprites/Highlight");
  MaterialSlot first;
  MaterialSlot second;
  first.SetShared(shared);
  second.SetShared(shared);
  auto own = first.Own();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(first.Own(), own) << "copied once";
  own->SetFloat("_HighlightV", 1);
  EXPECT_EQ(shared->GetFloat("_HighlightV"), 0);
  EXPECT_EQ(second.Shared(), shared);
  // A shared material set again is shared again until asked for its own copy.
  first.SetShared(shared);
  EXPECT_EQ(first.Shared(), shared);
  EXPECT_NE(first.Own(), shared);
  MaterialSlot none;
  EXPECT_EQ(none.Own(), nullptr);
}
