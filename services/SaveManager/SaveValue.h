#pragma once
#include "platform/codec/NrbfValue.h"

namespace Game::Managers::SaveManager {

// One value of a storage table, held the way the stored table holds it, so that whatever was read
// is written back unchanged (entries under keys the game does not know included):
//   empty reference       monostate (or a null object / array pointer)
//   bool, int32, float, double, text    the primitive itself (text as UTF-8)
//   enumeration value     an object of the enumeration's class with the one Int32 member "value__"
//   record                an object of the record's class, its fields as members by name
//   array of records      an array whose elements are declared as the record class
//   list of int32         an object of System.Collections.Generic.List`1 over System.Int32
// SaveGraph builds and reads the composite kinds in the shape .NET gives them.
using SaveValue = Codec::Nrbf::Value;
// A record of another manager, or the empty reference (null).
using SaveRecord = Codec::Nrbf::ObjectPtr;
// An array of records, or the empty reference (null).
using SaveRecordArray = Codec::Nrbf::ArrayPtr;

}  // namespace Game::Managers::SaveManager
