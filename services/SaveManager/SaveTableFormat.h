#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/NrbfReader.h"
#include "services/SaveManager/FileSaveStorage.h"

namespace Game::Managers::SaveManager {

// The byte form of one table: an MS-NRBF graph (root storage class, member "Data", a
// System.Collections.Hashtable with "Keys" and "Values") in a growable buffer, and as stored in the
// preferences, the Base64 text of the whole buffer with the zero bytes after the stream.
class SaveTableFormat {
 public:
  struct ReadTable {
    FileSaveStorage::Table Data;
    int32_t Version = 0;
  };

  // The stored text (Base64 of the padded buffer).
  static std::string ToText(const FileSaveStorage& storage);
  // The padded buffer.
  static std::vector<uint8_t> ToBuffer(const FileSaveStorage& storage);
  // The graph the buffer holds, for the stream writer.
  static Codec::Nrbf::ObjectPtr ToGraph(const FileSaveStorage& storage);

  // The table in a stored text or a stream. Throws Codec::FormatError (naming what is wrong) for text
  // that is not Base64, a stream the reader refuses, or a graph that is not a storage table: a root of
  // another class, no "Data" table, "Keys" and "Values" missing or of different lengths, a key that
  // is not text or is repeated.
  static ReadTable FromText(std::string_view text, const Codec::Nrbf::ReadLimits& limits = {});
  static ReadTable FromBytes(std::span<const uint8_t> bytes, const Codec::Nrbf::ReadLimits& limits = {});
};

}  // namespace Game::Managers::SaveManager
