// Our writer on its own: the stored buffer's growth, the records it picks, what it refuses, and that
// our write -> read -> write is byte-identical.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/codec/NrbfReader.h"
#include "platform/codec/NrbfWriter.h"
#include "tests/platform/codec/NrbfTestSupport.h"

namespace {

using namespace NrbfTest;

TEST(NrbfGrowableBuffer, StartsAt256ThenDoublesAndTakesWhatALargeWriteNeeds) {
  GrowableBuffer buffer;
  // No storage is taken until something is written, so a fresh buffer reports zero rather than the
  // 256 that the first small write brings.
  EXPECT_EQ(buffer.Capacity(), 0u);
  buffer.WriteByte(1);
  EXPECT_EQ(buffer.Capacity(), 256u);
  buffer.Write(std::vector<uint8_t>(255, 2));
  EXPECT_EQ(buffer.Capacity(), 256u);  // exactly full
  buffer.WriteByte(3);
  EXPECT_EQ(buffer.Capacity(), 512u);
  // 257 bytes are in use, so this write needs 257 + 2000 = 2257. Doubling 512 would give 1024,
  // which can't hold that, so the capacity becomes the exact need instead of a further power of
  // two.
  buffer.Write(std::vector<uint8_t>(2000, 4));  // needs 2257: more than double
  EXPECT_EQ(buffer.Capacity(), 2257u);
  // The buffer is exactly full again, and one more byte doubles the odd size: 2 * 2257 = 4514.
  // Growth depends on the current capacity and isn't rounded to a power of two.
  buffer.WriteByte(5);
  EXPECT_EQ(buffer.Capacity(), 4514u);

  // Padded hands out the whole capacity, not just the 2258 bytes written. The last of those sits
  // at index 2257, and whatever follows must be zero.
  std::vector<uint8_t> padded = buffer.Padded();
  ASSERT_EQ(padded.size(), 4514u);
  EXPECT_EQ(padded[2257], 5);
  EXPECT_TRUE(std::all_of(padded.begin() + 2258, padded.end(), [](uint8_t b) { return b == 0; }));

  GrowableBuffer big;
  big.Write(std::vector<uint8_t>(300, 1));  // a first write over 256 takes what it needs
  EXPECT_EQ(big.Capacity(), 300u);
}

// There is no bounds check: from + count must not pass the end of bytes, or the iterators are
// invalid.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
  return {bytes.begin() + static_cast<ptrdiff_t>(from), bytes.begin() + static_cast<ptrdiff_t>(from + count)};
}

// The match may be at any offset, so a part should carry a tag, an id and some content. A very
// short one could match unrelated bytes by chance.
bool Contains(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& part) {
  return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

// After the header (17 bytes) and an object[]'s own 9 bytes come its elements.
constexpr size_t FirstElement = 26;

// The 7 put after the nulls ends the run inside the array, so the run's record has to be followed
// by another element and the reader must resume at the right place.
TEST(NrbfWriter, WritesNullRunsAsTheShortestRecord) {
  struct Case {
    size_t Nulls;
    std::vector<uint8_t> Record;
  };
  // One null has a record of its own, 2 to 255 use a one-byte count, and from 256 on the count is
  // a little-endian int32. So 256 is 0, 1, 0, 0, and 70000 = 0x11170 is 0x70, 0x11, 1, 0.
  const Case cases[] = {
      {1, {0x0A}}, {2, {0x0D, 2}}, {255, {0x0D, 255}}, {256, {0x0E, 0, 1, 0, 0}}, {70000, {0x0E, 0x70, 0x11, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nulls);
    ArrayPtr array = MakeArray(TypeInfo::OfObject(), std::vector<Value>(c.Nulls));
    array->Items.emplace_back(int32_t{7});
    std::vector<uint8_t> bytes = Write(array);
    EXPECT_EQ(Slice(bytes, FirstElement, c.Record.size()), c.Record);
    EXPECT_EQ(Show(Read(bytes)), Show(array));
  }
}

TEST(NrbfWriter, ReusesClassMetadataOnlyForTheSameMemberList) {
  ObjectPtr first = MakeEnum("Game.E", GameLibrary, 1);
  ObjectPtr second = MakeEnum("Game.E", GameLibrary, 2);
  ObjectPtr other = MakeObject("Game.E", GameLibrary);
  // Class name, library and member name match the two enums; only the member's type differs, Int64
  // against their Int32. A writer that compared names alone would wrongly reuse their metadata.
  other->Add("value__", TypeInfo::OfPrimitive(PrimitiveType::Int64), int64_t{3});
  std::vector<uint8_t> bytes = Write(MakeArray(TypeInfo::OfObject(), {first, second, other}));
  // Ids: array 1, enums 2 3 4, library 5 (first needed by object 2). Object 3 reuses 2's metadata;
  // object 4's member has another type, so it gets a full record of its own.
  EXPECT_TRUE(Contains(bytes, {0x01, 3, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}));
  // Tag 0x05 opens a full class record: id 4, then the name with its length, 6, in front. Show
  // prints this object as an enum like the others, so the text comparison below would not reveal
  // reused metadata; these bytes do.
  EXPECT_TRUE(Contains(bytes, {0x05, 4, 0, 0, 0, 6, 'G', 'a', 'm', 'e', '.', 'E'}));
  EXPECT_EQ(Show(Read(bytes)), "array<object>[enum:Game.E:1,enum:Game.E:2,enum:Game.E:3]");
}

// Objects read from one class record share its layout; a member added to one of them must not
// appear in the others, and the changed one gets a full record of its own when written.
TEST(NrbfWriter, ObjectsReadFromOneClassRecordShareItsLayoutUntilOneIsChanged) {
  std::vector<uint8_t> bytes =
      Write(MakeArray(TypeInfo::OfObject(), {MakeEnum("Game.E", GameLibrary, 1), MakeEnum("Game.E", GameLibrary, 2),
                                             MakeEnum("Game.E", GameLibrary, 3)}));
  // The names below are references into this tree, so back has to outlive them. Changing second
  // therefore changes back as well, which the later write relies on.
  Value back = Read(bytes);
  const std::vector<Value>& items = std::get<ArrayPtr>(back)->Items;
  const ObjectPtr& first = std::get<ObjectPtr>(items[0]);
  const ObjectPtr& second = std::get<ObjectPtr>(items[1]);
  const ObjectPtr& third = std::get<ObjectPtr>(items[2]);
  EXPECT_EQ(first->Layout(), second->Layout());
  EXPECT_EQ(first->Layout(), third->Layout());

  // The layout is shared by three objects at this point, so Add must give second a layout of its
  // own before changing it. Otherwise first and third would claim a member for which they hold no
  // value.
  second->Add("extra", TypeInfo::OfString(), std::string("x"));
  EXPECT_NE(first->Layout(), second->Layout());
  EXPECT_EQ(first->MemberCount(), 1u);
  EXPECT_EQ(third->MemberCount(), 1u);
  // With two members the object no longer prints as an enum. Show puts extra first although it was
  // added last, so this text says nothing about the order of members in the stream.
  EXPECT_EQ(Show(back), "array<object>[enum:Game.E:1,obj:Game.E{extra=string:\"x\",value__=int:2},enum:Game.E:3]");

  std::vector<uint8_t> again = Write(back);
  EXPECT_EQ(Show(Read(again)), Show(back));
  // The third still refers to the first one's record; the second is written in full.
  EXPECT_TRUE(Contains(again, {0x01, 4, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));
  // The bytes after the name are the member count, 2 as an int32, which shows that the added
  // member went into the record and not just into the tree.
  EXPECT_TRUE(Contains(again, {0x05, 3, 0, 0, 0, 6, 'G', 'a', 'm', 'e', '.', 'E', 2, 0, 0, 0}));
}

TEST(NrbfWriter, WritesEqualStringsAndSharedObjectsOnce) {
  ObjectPtr shared = MakeEnum("Game.E", GameLibrary, 1);
  std::string text = "Player.dat";
  // The third element is a separate copy of the text, so the writer has to recognise equal strings
  // by content, while the enum is recognised as the same object.
  std::vector<uint8_t> bytes = Write(MakeArray(TypeInfo::OfObject(), {text, shared, std::string(text), shared}));
  // A string record is a tag byte, a four-byte id and a length, which takes one byte for 10
  // characters. The text therefore starts 6 bytes into the first element, at 26 + 6 = 32.
  EXPECT_EQ(std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) - bytes.begin(), FirstElement + 6);
  std::string name = "Game.E";
  auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  ASSERT_NE(at, bytes.end());
  EXPECT_EQ(std::search(at + 1, bytes.end(), name.begin(), name.end()), bytes.end());  // one record of Game.E
  EXPECT_TRUE(Contains(bytes, {0x09, 2, 0, 0, 0}));  // the second string refers to the first

  Value back = Read(bytes);
  const std::vector<Value>& items = std::get<ArrayPtr>(back)->Items;
  EXPECT_EQ(std::get<std::string>(items[2]), text);
  // Equal pointers, not just equal contents: the reader must restore the sharing, so that a change
  // through one element is seen through the other.
  EXPECT_EQ(std::get<ObjectPtr>(items[1]), std::get<ObjectPtr>(items[3]));
}

TEST(NrbfWriter, RefusesTreesThatMakeNoValidStream) {
  // Builds an object whose single member is declared as one type and filled with another. Add
  // accepts the mismatch, so the refusal has to come from Write; a throw here would end the test
  // before any case ran.
  auto member = [](TypeInfo type, Value content) {
    ObjectPtr object = MakeObject("X");
    object->Add("m", std::move(type), std::move(content));
    return object;
  };
  ObjectPtr lost = MakeObject("Game.Lost");  // class of a library with no name
  struct Case {
    const char* Name;
    Value Root;
  };
  const Case cases[] = {
      {"no root", {}},
      {"string root", std::string("x")},
      {"Int32 member holding a float", member(TypeInfo::OfPrimitive(PrimitiveType::Int32), 1.0f)},
      {"Int32 member holding null", member(TypeInfo::OfPrimitive(PrimitiveType::Int32), {})},
      {"string member holding an int", member(TypeInfo::OfString(), 3)},
      {"int[] member holding an object[]",
       member(TypeInfo::OfPrimitiveArray(PrimitiveType::Int32), MakeArray(TypeInfo::OfObject()))},
      {"string[] member holding an object", member(TypeInfo::OfStringArray(), MakeObject("Y"))},
      {"int[] with a null element", MakeArray(TypeInfo::OfPrimitive(PrimitiveType::Int32), {1, {}})},
      {"string[] with an int", MakeArray(TypeInfo::OfString(), {2})},
      {"string of invalid UTF-8", MakeArray(TypeInfo::OfObject(), {std::string("\xFF")})},
      {"class member without library", member(TypeInfo::OfClass("Game.Y", ""), {})},
      {"object without library name written as class", MakeArray(TypeInfo::OfClass("Game.Lost", ""), {lost})},
      {"decimal that is no number", MakeArray(TypeInfo::OfObject(), {Decimal{"1,5"}})},
      {"char that is a surrogate", MakeArray(TypeInfo::OfObject(), {Char{0xD800}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW(Write(c.Root), std::invalid_argument);
  }
}

TEST(NrbfWriter, CyclesAreWrittenButNotReadBackAndInlineCyclesAreRefused) {
  ArrayPtr loop = MakeArray(TypeInfo::OfObject());
  // The array now holds itself. A reference record can express that, so writing works, while Read
  // must refuse it with FormatError rather than return a cyclic tree.
  loop->Items.emplace_back(loop);
  std::vector<uint8_t> bytes = Write(loop);
  EXPECT_THROW(Read(bytes), FormatError);
  // Emptying the array breaks its hold on itself; otherwise the reference count would not reach
  // zero and the memory would leak.
  loop->Items.clear();

  ObjectPtr inlineLoop = MakeObject("Box");
  // Inline content is nested where it stands instead of being referred to by id, so an object that
  // contains itself would nest without end. Write has to notice this and throw.
  inlineLoop->Inline = true;
  inlineLoop->Add("Item", TypeInfo::OfObject(), inlineLoop);
  EXPECT_THROW(Write(MakeArray(TypeInfo::OfObject(), {inlineLoop})), std::invalid_argument);
  inlineLoop->Values()[0] = {};
}

// Every kind of value, in every place it can stand.
Value EveryKind() {
  ObjectPtr record = MakeObject("Game.Managers.Test.Record", GameLibrary);
  // Values are chosen near the limits of their encodings: 60000 and 4000000000 overflow the signed
  // types of their width, -0.0f loses its sign if compared as a number, 0x1F600 doesn't fit in 16
  // bits, and the decimal's trailing zeros must survive. The 300-character string needs a length
  // prefix of two bytes.
  record->Add("Flag", TypeInfo::OfPrimitive(PrimitiveType::Boolean), true)
      .Add("Small", TypeInfo::OfPrimitive(PrimitiveType::SByte), int8_t{-2})
      .Add("Byte", TypeInfo::OfPrimitive(PrimitiveType::Byte), uint8_t{200})
      .Add("Short", TypeInfo::OfPrimitive(PrimitiveType::Int16), int16_t{-300})
      .Add("UShort", TypeInfo::OfPrimitive(PrimitiveType::UInt16), uint16_t{60000})
      .Add("Int", TypeInfo::OfPrimitive(PrimitiveType::Int32), int32_t{-70000})
      .Add("UInt", TypeInfo::OfPrimitive(PrimitiveType::UInt32), uint32_t{4000000000u})
      .Add("Long", TypeInfo::OfPrimitive(PrimitiveType::Int64), int64_t{-5000000000})
      .Add("ULong", TypeInfo::OfPrimitive(PrimitiveType::UInt64), uint64_t{18000000000000000000u})
      .Add("Float", TypeInfo::OfPrimitive(PrimitiveType::Single), -0.0f)
      .Add("Double", TypeInfo::OfPrimitive(PrimitiveType::Double), 1e300)
      .Add("Char", TypeInfo::OfPrimitive(PrimitiveType::Char), Char{0x1F600})
      .Add("Decimal", TypeInfo::OfPrimitive(PrimitiveType::Decimal), Decimal{"-12.3400"})
      .Add("When", TypeInfo::OfPrimitive(PrimitiveType::DateTime), DateTime{0x4000000000000001u})
      .Add("Span", TypeInfo::OfPrimitive(PrimitiveType::TimeSpan), TimeSpan{-9})
      .Add("<Name>k__BackingField", TypeInfo::OfString(), std::string(300, 'n'))
      .Add("Nothing", TypeInfo::OfString(), {})
      .Add("Kind", TypeInfo::OfClass("Game.Managers.Test.EKind", GameLibrary),
           MakeEnum("Game.Managers.Test.EKind", GameLibrary, 2, true))
      .Add("Names", TypeInfo::OfStringArray(), MakeArray(TypeInfo::OfString(), {"a", {}, {}, "b"}))
      .Add("Chars", TypeInfo::OfPrimitiveArray(PrimitiveType::Char),
           MakeArray(TypeInfo::OfPrimitive(PrimitiveType::Char), {Char{'a'}, Char{0x441}}))
      .Add("Any", TypeInfo::OfObject(), uint16_t{5});
  // Copying the Object gives second its own values, so record keeps Flag set to true. Slot 0 is
  // Flag, the first member added, and a bool still fits its declared type.
  auto second = std::make_shared<Object>(*record);
  second->Values()[0] = false;
  ArrayPtr records = MakeArray(
      TypeInfo::OfClass("Game.Managers.Test.Record", "Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"),
      {record, {}, second, record});
  // The four elements set below leave two long null runs, 2 to 299 and 302 to 599. Both are 298
  // long, too many for a one-byte count.
  ArrayPtr anything = MakeArray(TypeInfo::OfObject(), std::vector<Value>(600));
  anything->Items[0] = records;
  anything->Items[1] = record;
  anything->Items[300] = Decimal{"7"};
  anything->Items[301] = MakeArray(TypeInfo::OfPrimitive(PrimitiveType::Decimal), {Decimal{"1.5"}});
  return MakeStorage({{"records", records}, {"anything", anything}, {"\xD1\x81", "\xD1\x81"}, {"time", DateTime{5}}});
}

TEST(NrbfWriter, OurWriteReadWriteIsByteIdentical) {
  Value tree = EveryKind();
  std::vector<uint8_t> first = WritePadded(tree);
  Value back = Read(first);
  // The text is compared before the bytes because a difference in it names the value that changed,
  // whereas a mismatch of the bytes only says that something did.
  EXPECT_EQ(TableText(back), TableText(tree));
  EXPECT_EQ(WritePadded(back), first);
}

}  // namespace
