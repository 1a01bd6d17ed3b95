#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ContentBuilderTest {

// Replaces the first `from` in a file of a copied content folder by `to`; the test fails when the
// file does not hold it, so a check's test cannot pass on content that no longer has what it edits.
inline void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(file);
  std::stringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  std::ofstream(file) << text;
}

}  // namespace ContentBuilderTest
