// libFuzzer target for the MS-NRBF reader: save tables come from untrusted storage. Any input must either
// read or give FormatError; what reads must write, and read back to the same bytes when written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/codec/NrbfReader.h"
#include "platform/codec/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Codec::Nrbf;
  Value tree;
  try {
    tree = Read(std::span<const uint8_t>(data, size));
  } catch (const FormatError&) {
    return 0;
  }
  // A tree the reader accepted is always writable, and our own output reads back to itself.
  std::vector<uint8_t> written;
  try {
    written = Write(tree);
  } catch (const std::invalid_argument&) {
    std::abort();
  }
  std::vector<uint8_t> again = Write(Read(written));
  if (again != written) std::abort();
  return 0;
}
