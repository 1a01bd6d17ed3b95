// Turns the authored content folder into the packaged data the game reads:
//   content/scenes/*.json   -> <out>/scenes/
//   content/prefabs/**      -> <out>/prefabs/
//   content/packaged/**     -> <out>/ (splash pictures, credits, cfg)
//   the DejaVu Sans font    -> <out>/fonts/DejaVuSans.ttf
// and writes <out>/index.txt, the list of every packaged file, since some platforms cannot list
// their packaged data.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "content_builder: %s\n", message.c_str());
  return 1;
}

bool CopyTree(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::exists(from)) return true;
  for (const auto& entry : fs::recursive_directory_iterator(from, ec)) {
    if (!entry.is_regular_file()) continue;
    fs::path target = to / fs::relative(entry.path(), from);
    fs::create_directories(target.parent_path(), ec);
    fs::copy_file(entry.path(), target, fs::copy_options::update_existing, ec);
    if (ec) {
      std::fprintf(stderr, "content_builder: cannot copy %s: %s\n", entry.path().c_str(), ec.message().c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path content = "content";
  fs::path out = "build/data";
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--content" && i + 1 < argc) content = argv[++i];
    else if (arg == "--out" && i + 1 < argc) out = argv[++i];
    else if (arg == "--font" && i + 1 < argc) font = argv[++i];
    else return Fail("unknown argument " + arg + " (use --content DIR --out DIR [--font TTF])");
  }
  if (!fs::is_directory(content)) return Fail("no content folder at " + content.string());
  std::error_code ec;
  fs::remove_all(out, ec);
  fs::create_directories(out, ec);
  if (ec) return Fail("cannot create " + out.string() + ": " + ec.message());

  if (!CopyTree(content / "scenes", out / "scenes")) return 1;
  if (!CopyTree(content / "prefabs", out / "prefabs")) return 1;
  if (!CopyTree(content / "packaged", out)) return 1;
  if (fs::exists(font)) {
    fs::create_directories(out / "fonts", ec);
    fs::copy_file(font, out / "fonts" / "DejaVuSans.ttf", fs::copy_options::overwrite_existing, ec);
    if (ec) return Fail("cannot copy the font: " + ec.message());
  } else {
    std::fprintf(stderr, "content_builder: warning: font %s not found; texts will not draw\n", font.c_str());
  }

  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(out, ec))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), out).generic_string());
  std::sort(files.begin(), files.end());
  std::ofstream index(out / "index.txt", std::ios::binary);
  for (const auto& f : files) index << f << "\n";
  if (!index) return Fail("cannot write index.txt");
  std::printf("content_builder: %zu files packaged into %s\n", files.size(), out.c_str());
  return 0;
}
