/*
 * Checks materials, shader declarations and property blocks as plain values, with no engine or
 * renderer running. A shader declares named parameters, each with a type and a default; a material
 * reads that default until it is given a value of its own, and a slot hands out either the shared
 * material or a private copy of it. A property block holds values by id, and PropertyToId turns a
 * name into the id that shaders, materials and blocks have in common.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Shader.h"

using Render::Material;
using Render::MaterialSlot;
using Render::ShaderVector;

// HasProperty answers from the declared list, while values are kept whether declared or not:
// _SpriteBounds is missing from the list, yet it reads back what was set. A value that was not set
// reads as zero, and the later of two writes wins.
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

// Own makes the copy on the first call and returns the same one after that, so a value written to
// it stays out of the shared material. SetShared puts the slot back to sharing, and the next Own
// gives a private copy again. An empty slot has nothing to copy and gives null.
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

TEST(Shader, TheInteractableShaderDeclaresItsTintFlashAndGlint) {
  auto shader = Render::Shader::Find(Render::Shader::InteractableName);
  ASSERT_NE(shader, nullptr);
  using T = Render::ShaderParameterType;
  struct Expected {
    const char* Name;
    T Type;
    ShaderVector Default;
  };
  const Expected expected[] = {{"_Color", T::Color, {1, 1, 1, 1}}, {"_Flash", T::Float, {}},
                               {"_HighlightU", T::Float, {}},      {"_HighlightV", T::Float, {}},
                               {"_HighlightVisibility", T::Float, {}}, {"_SpriteBounds", T::Vector, {}}};
  // Equal counts plus a hit for each expected name mean that the shader declares these six
  // parameters and no others.
  ASSERT_EQ(shader->Parameters().size(), std::size(expected));
  for (const auto& e : expected) {
    const auto* p = shader->Parameter(Render::PropertyToId(e.Name));
    ASSERT_NE(p, nullptr) << e.Name;
    EXPECT_EQ(p->Name, e.Name);
    EXPECT_EQ(p->Type, e.Type) << e.Name;
    EXPECT_EQ(p->Default, e.Default) << e.Name;
  }
  EXPECT_EQ(Render::Shader::Find(Render::Shader::InteractableName), shader) << "one declaration per name";
  ASSERT_NE(Render::Shader::Find(Render::Shader::DefaultName), nullptr);
  EXPECT_TRUE(Render::Shader::Find(Render::Shader::DefaultName)->Parameters().empty());
  EXPECT_EQ(Render::Shader::Find("Sprites/Nowhere"), nullptr);
}

TEST(Shader, ParameterIdsComeFromTheNameAlone) {
  // Every parameter name the game's shaders use gets its own number.
  const char* names[] = {"_Color",        "_Flash",          "_HighlightU",   "_HighlightV", "_HighlightVisibility",
                         "_SpriteBounds", "_HighlightTexture", "_MainTex",    "_MaskTex",    "_EnableFogColor",
                         "_Skew",         "_SkewHeight",     "_Hole1",        "_Width",      "_Height"};
  std::set<int32_t> ids;
  for (const char* name : names) ids.insert(Render::PropertyToId(name));
  // A set drops duplicates, so two names with the same id would leave fewer than 15 entries.
  EXPECT_EQ(ids.size(), std::size(names));
  // The name is put together at run time, so its id must come from the characters and not from
  // where a literal is stored.
  EXPECT_EQ(Render::PropertyToId(std::string("_Fl") + "ash"), Render::ShaderParameters::FlashId);
}

TEST(Material, ReadsTheShadersDefaultUntilSetAndCountsItsChanges) {
  Material material(Render::Shader::Find(Render::Shader::InteractableName));
  EXPECT_EQ(material.Shader(), Render::Shader::InteractableName);
  EXPECT_TRUE(material.HasProperty("_Flash"));
  EXPECT_TRUE(material.HasProperty(Render::ShaderParameters::ColorId));
  EXPECT_FALSE(material.HasProperty("_MainTex"));
  EXPECT_EQ(material.GetColor("_Color"), Engine::Color::White());
  // Only the difference counts, wherever the numbering starts: the two sets that follow add one
  // each.
  const uint32_t before = material.Version();
  material.SetColor("_Color", {1, 0, 0, 0.5f});
  material.SetFloat(Render::ShaderParameters::FlashId, 0.25f);
  EXPECT_EQ(material.GetColor(Render::ShaderParameters::ColorId), (Engine::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(material.GetFloat("_Flash"), 0.25f);
  EXPECT_EQ(material.Version(), before + 2);
  // A copy carries the values and goes its own way from there.
  Material copy = material;
  copy.SetFloat("_Flash", 0);
  EXPECT_EQ(material.GetFloat("_Flash"), 0.25f);
}

TEST(PropertyBlock, KeepsFloatsVectorsAndColoursByIdAndReadsZeroForTheRest) {
  Render::PropertyBlock block;
  EXPECT_TRUE(block.IsEmpty());
  const int32_t u = Render::PropertyToId("_HighlightU");
  const int32_t bounds = Render::PropertyToId("_SpriteBounds");
  block.SetFloat(u, -0.2f);
  block.SetFloat(u, -0.1f);
  block.SetVector(bounds, {1, 2, 3, 4});
  block.SetColor(Render::ShaderParameters::ColorId, {1, 1, 1, 0});
  EXPECT_EQ(block.GetFloat(u), -0.1f);
  EXPECT_EQ(block.GetVector(bounds), (ShaderVector{1, 2, 3, 4}));
  EXPECT_EQ(block.GetColor(Render::ShaderParameters::ColorId), (Engine::Color{1, 1, 1, 0}));
  EXPECT_TRUE(block.Has(bounds));
  EXPECT_FALSE(block.Has(Render::ShaderParameters::FlashId));
  // An absent float reads as 0, just like one set to 0; Has is what tells the two apart.
  EXPECT_EQ(block.GetFloat(Render::ShaderParameters::FlashId), 0);
  block.Clear();
  EXPECT_TRUE(block.IsEmpty());
}

TEST(PropertyBlock, KeepsAnyNumberOfValuesInOrderAndTakesAnyPlaceHint) {
  // More parameters than a block keeps in place, written through hints that are right, stale or
  // plainly wrong: every one lands on its own parameter.
  Render::PropertyBlock block;
  constexpr int Count = static_cast<int>(Render::ParameterValues::InlineCount) + 4;
  std::vector<int32_t> ids;
  // All hints start at 0, which is right for the first parameter alone. The others are appended
  // behind it, and SetFloat must correct their hints to 1, 2, 3 and so on.
  std::vector<uint32_t> hints(Count, 0);
  for (int i = 0; i < Count; ++i) ids.push_back(Render::PropertyToId("_P" + std::to_string(i)));
  for (int i = 0; i < Count; ++i) block.SetFloat(ids[i], static_cast<float>(i), hints[i]);
  for (int i = 0; i < Count; ++i) EXPECT_EQ(hints[i], static_cast<uint32_t>(i)) << "the place it took";
  // The id decides where a value goes, whatever the hint says. Parameter 0 gets its right place,
  // 0; parameter 1 gets 3, the place of another parameter; the largest uint32_t lies past the end.
  const uint32_t wrong[] = {0, 3, 7, 8, 11, 1000, ~uint32_t{0}};
  for (int i = 0; i < Count; ++i) {
    uint32_t hint = wrong[i % std::size(wrong)];
    block.SetFloat(ids[i], 100.0f + static_cast<float>(i), hint);
    EXPECT_EQ(hint, static_cast<uint32_t>(i));
  }
  // Read back only after all the writes, so a value that landed on a neighbour's place would show
  // here.
  for (int i = 0; i < Count; ++i) EXPECT_EQ(block.GetFloat(ids[i]), 100.0f + static_cast<float>(i)) << i;
  // The second round replaced values and added none.
  EXPECT_EQ(block.Values().Size(), static_cast<uint32_t>(Count));

  // A copy is equal and independent; the same values set in another order are not the same block.
  Render::PropertyBlock copy = block;
  EXPECT_EQ(copy, block);
  copy.SetFloat(ids.back(), -1);
  EXPECT_NE(copy, block);
  EXPECT_EQ(block.GetFloat(ids.back()), 100.0f + static_cast<float>(Count - 1));
  Render::PropertyBlock reversed;
  // The same ids with the same values, but ids.back() now takes place 0: the order of first
  // setting is part of equality.
  for (int i = Count - 1; i >= 0; --i) reversed.SetFloat(ids[i], 100.0f + static_cast<float>(i));
  EXPECT_NE(reversed, block);

  // A hint left from before a clear finds nothing stale.
  block.Clear();
  // Place 2 belonged to ids[2] before the clear. The block is empty now, so ids[5] takes place 0
  // and the hint is corrected to it.
  uint32_t hint = 2;
  block.SetFloat(ids[5], 1, hint);
  EXPECT_EQ(hint, 0u);
  EXPECT_FALSE(block.Has(ids[2]));
  EXPECT_EQ(block.GetFloat(ids[5]), 1);
}
