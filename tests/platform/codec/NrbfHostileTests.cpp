// The reader takes untrusted bytes: every malformed or hostile stream must end in FormatError, quickly
// and without large allocations, and the odd-but-valid streams .NET readers accept must still read.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/codec/NrbfReader.h"
#include "platform/codec/NrbfWriter.h"
#include "tests/platform/codec/NrbfTestSupport.h"

namespace {

using namespace NrbfTest;

// Assembles streams byte by byte.
struct Stream {
  // The methods append here and return the stream, so records chain in file order. Nothing is
  // checked, which is what lets a test write broken streams.
  std::vector<uint8_t> Bytes;

  // Takes ints so that values such as 0xFF can be listed without a narrowing error; the low byte
  // is kept.
  Stream& U8(std::initializer_list<int> values) {
    for (int v : values) Bytes.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  // Writes the low byte first. The cast to unsigned keeps the bits of negative ids: -3 becomes FD
  // FF FF FF.
  Stream& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) Bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // The length goes first, seven bits a byte from the low end, with the high bit set while more
  // follow: 1000 becomes E8 07. The loop runs at least once, so empty text still gets its single
  // zero byte. Tests of bad prefixes or bad UTF-8 write those bytes with U8 instead.
  Stream& Text(const std::string& text) {
    size_t n = text.size();
    do {
      Bytes.push_back(static_cast<uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
      n >>= 7;
    } while (n != 0);
    Bytes.insert(Bytes.end(), text.begin(), text.end());
    return *this;
  }
  // Takes 17 bytes: the record type, the root id, a header id of -1, then the major and minor
  // versions. Tests that count byte offsets depend on this.
  Stream& Header(int32_t rootId = 1, int32_t major = 1) { return U8({0}).I32(rootId).I32(-1).I32(major).I32(0); }
  Stream& End() { return U8({11}); }
  // ArraySingleObject: id, length; elements follow.
  Stream& Objects(int32_t id, int32_t length) { return U8({16}).I32(id).I32(length); }
  Stream& Ref(int32_t id) { return U8({9}).I32(id); }
  // A string record may stand at top level or as an array element; later Ref calls with the same
  // id point to it.
  Stream& String(int32_t id, const std::string& text) { return U8({6}).I32(id).Text(text); }
  Stream& Library(int32_t id) { return U8({12}).I32(id).Text(GameLibrary); }
  // ClassWithMembersAndTypes with one Int32 member "value__" (an enumeration value).
  Stream& Enum(int32_t id, int32_t libraryId, int32_t value) {
    // The pair 0, 8 declares a primitive member of type Int32. Its value therefore follows as four
    // bare bytes, with no record type in front.
    return U8({5}).I32(id).Text("Game.E").I32(1).Text("value__").U8({0, 8}).I32(libraryId).I32(value);
  }
  // SystemClass record "Box" with one Object member "Item"; the member's value follows.
  Stream& Box(int32_t id) { return U8({4}).I32(id).Text("Box").I32(1).Text("Item").U8({2}); }
};

// The name is shown by SCOPED_TRACE when the case fails; it plays no part in the reading.
struct BadCase {
  const char* Name;
  std::vector<uint8_t> Bytes;
};

// Where a case is about one bad record, the header before it and the MessageEnd after it are kept
// valid, so that the refusal comes from the intended defect. Keep to this when adding cases, as
// any FormatError passes the test and a second mistake would go unnoticed.
std::vector<BadCase> BadStreams() {
  std::vector<BadCase> cases;
  auto add = [&cases](const char* name, const Stream& s) { cases.push_back({name, s.Bytes}); };
  add("empty", Stream{});
  // Seven bytes of the header's 17.
  add("header only, cut short", Stream{}.U8({0, 1, 0, 0, 0, 0xFF, 0xFF}));
  // The same fields as Header writes, but behind record type 1 instead of 0.
  add("no header", Stream{}.U8({1}).I32(1).I32(-1).I32(1).I32(0).Objects(1, 0).End());
  add("major version 2", Stream{}.Header(1, 2).Objects(1, 0).End());
  add("root id 0", Stream{}.Header(0).Objects(1, 0).End());
  add("root names nothing", Stream{}.Header(99).Objects(1, 0).End());
  add("root is a string", Stream{}.Header().String(1, "table").End());
  add("no MessageEnd", Stream{}.Header().Objects(1, 0));
  add("second header", Stream{}.Header().Header().End());
  add("undefined record type 0x12", Stream{}.Header().U8({0x12}).End());
  add("undefined record type 0x20", Stream{}.Header().U8({0x20}).End());
  add("remoting method call", Stream{}.Header().U8({21}).End());
  add("class without member types", Stream{}.Header().U8({3}).I32(1).Text("X").I32(0).I32(2).End());
  add("primitive at top level", Stream{}.Header().U8({8, 8}).I32(5).End());
  add("reference to a missing object", Stream{}.Header().Objects(1, 1).Ref(99).End());
  add("reference to id 0", Stream{}.Header().Objects(1, 1).Ref(0).End());
  add("reference to a negative id", Stream{}.Header().Objects(1, 1).Ref(-3).End());
  add("two objects with one id", Stream{}.Header().Objects(1, 1).Ref(2).String(2, "a").String(2, "b").End());
  add("object id 0", Stream{}.Header().Objects(1, 1).String(0, "a").End());
  add("ClassWithId before its metadata", Stream{}.Header().Objects(1, 1).U8({1}).I32(-2).I32(7).End());
  // The record -4 borrows its metadata from -3, which is allowed, as OddButValidStreamsRead shows.
  // The record -5 then names -4, which carries no metadata of its own.
  add("ClassWithId naming a ClassWithId", Stream{}
                                              .Header()
                                              .Library(2)
                                              .Objects(1, 2)
                                              .Enum(-3, 2, 1)
                                              .U8({1})
                                              .I32(-4)
                                              .I32(-3)
                                              .I32(1)
                                              .U8({1})
                                              .I32(-5)
                                              .I32(-4)
                                              .I32(1)
                                              .End());
  // The library does appear, but after the class that names it. Unlike object references, library
  // ids may not point forward.
  add("library used before it is defined", Stream{}.Header().Objects(1, 1).Enum(-3, 2, 1).Library(2).End());
  add("library defined twice", Stream{}.Header().Library(2).Library(2).Objects(1, 0).End());
  add("negative array length", Stream{}.Header().Objects(1, -1).End());
  // The stream ends right after the array's type byte, yet the length asks for about 8 GB of
  // integers. The reader has to refuse it before it reserves the space.
  add("int[] of 2^31-1 without data", Stream{}.Header().U8({15}).I32(1).I32(INT32_MAX).U8({8}).End());
  // No data is missing here: one short record fills the whole array with nulls. A check against
  // the bytes left would not catch it, so a bound on the number of values is needed.
  add("object[] of 2^31-1 in one null run", Stream{}.Header().Objects(1, INT32_MAX).U8({14}).I32(INT32_MAX).End());
  // The prefix 0x7F promises 127 bytes, while only the letter and the MessageEnd byte remain.
  add("string longer than the stream", Stream{}.Header().Objects(1, 1).U8({6}).I32(2).U8({0x7F, 'a'}).End());
  add("string of invalid UTF-8", Stream{}.Header().Objects(1, 1).U8({6}).I32(2).U8({1, 0xFF}).End());
  add("string with an encoded surrogate",
      Stream{}.Header().Objects(1, 1).U8({6}).I32(2).U8({3, 0xED, 0xA0, 0x80}).End());
  // C0 AF is a two-byte spelling of the slash, which UTF-8 allows only as the single byte 2F.
  add("string with an overlong form", Stream{}.Header().Objects(1, 1).U8({6}).I32(2).U8({2, 0xC0, 0xAF}).End());
  // The fifth byte still has its high bit set, so a sixth would be needed; an Int32 length fits in
  // five.
  add("six-byte length prefix",
      Stream{}.Header().Objects(1, 1).U8({6}).I32(2).U8({0x81, 0x80, 0x80, 0x80, 0x80, 0}).End());
  // Five bytes, so the prefix has an allowed size, but its value is 2^32 - 1 and would turn
  // negative in an Int32.
  add("length over 2^31-1", Stream{}.Header().Objects(1, 1).U8({6}).I32(2).U8({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).End());
  add("null run past the end of its array", Stream{}.Header().Objects(1, 2).U8({13, 3}).End());
  add("negative null run", Stream{}.Header().Objects(1, 2).U8({14}).I32(-1).End());
  add("MemberPrimitiveTyped type 4", Stream{}.Header().Objects(1, 1).U8({8, 4, 0}).End());
  add("MemberPrimitiveTyped type 17", Stream{}.Header().Objects(1, 1).U8({8, 17}).End());
  add("MemberPrimitiveTyped type 18", Stream{}.Header().Objects(1, 1).U8({8, 18, 0}).End());
  // C3 opens a two-byte character and 28 can't continue it.
  add("char of invalid UTF-8", Stream{}.Header().Objects(1, 1).U8({8, 3, 0xC3, 0x28}).End());
  add("decimal that is no number", Stream{}.Header().Objects(1, 1).U8({8, 5}).Text("1e5").End());
  add("binary type 8", Stream{}.Header().U8({4}).I32(1).Text("X").I32(1).Text("m").U8({8}).End());
  add("primitive type 17 as member info",
      Stream{}.Header().U8({4}).I32(1).Text("X").I32(1).Text("m").U8({0, 17}).End());
  add("member count 2^31-1", Stream{}.Header().U8({4}).I32(1).Text("X").I32(INT32_MAX).End());
  add("member count -1", Stream{}.Header().U8({4}).I32(1).Text("X").I32(-1).End());
  add("rectangular array", Stream{}.Header().U8({7}).I32(1).U8({2}).I32(2).I32(1).I32(1).U8({2}).End());
  add("jagged array", Stream{}.Header().U8({7}).I32(1).U8({1}).I32(1).I32(1).U8({2}).Ref(2).End());
  // Array type 3 carries a lower bound after the length, here 5.
  add("array with lower bound", Stream{}.Header().U8({7}).I32(1).U8({3}).I32(1).I32(1).I32(5).U8({2}).End());
  add("array written in place of an element", Stream{}.Header().Objects(1, 1).Objects(2, 0).End());
  add("array that holds itself", Stream{}.Header().Objects(1, 1).Ref(1).End());
  // The slot holds one value, so a run of two overflows it. A run of one is accepted in the same
  // place.
  add("null run in a member slot", Stream{}.Header().Box(1).U8({13, 2}).End());
  add("string member holding an integer",
      Stream{}.Header().U8({4}).I32(1).Text("X").I32(1).Text("s").U8({1}).U8({8, 8}).I32(3).End());
  // The reference points forward, so the member's type can't be checked until the array with id 2
  // has been read.
  add("string member referencing an array",
      Stream{}.Header().U8({4}).I32(1).Text("X").I32(1).Text("s").U8({1}).Ref(2).Objects(2, 0).End());
  add("int[] member referencing an object[]",
      Stream{}.Header().U8({4}).I32(1).Text("X").I32(1).Text("a").U8({7, 8}).Ref(2).Objects(2, 0).End());
  add("object[] member holding a string in place",
      Stream{}.Header().U8({4}).I32(1).Text("X").I32(1).Text("a").U8({5}).String(2, "x").End());
  add("library with an empty name", Stream{}.Header().U8({12}).I32(2).Text("").Objects(1, 0).End());
  {
    // A chain of arrays, each referencing the next, deeper than any save.
    Stream s;
    s.Header();
    // The arrays lie one after another in the bytes, so reading them needs no nesting. The depth
    // appears only when the references are followed.
    for (int32_t id = 1; id <= 100; ++id) s.Objects(id, 1).Ref(id + 1);
    s.Objects(101, 0).End();
    add("100 arrays deep", s);
  }
  {
    // Four chains of 30 arrays, each chain's end holding the next chain's head, and the root holding
    // every head, the last chain first: each array is near the root by one path, but the path from
    // the first head runs 120 deep.
    const int32_t chains = 4;
    const int32_t length = 30;
    // Id 1 is the root, so the chains start at 2, 32, 62 and 92, and the last array has id 121.
    auto head = [](int32_t chain) { return 2 + chain * length; };
    Stream s;
    s.Header().Objects(1, chains);
    // Going through the elements in order meets the later chains first, at a small depth. A check
    // that skips objects it has already visited would then miss the long path, so the depth must
    // count the longest way to an object.
    for (int32_t chain = chains - 1; chain >= 0; --chain) s.Ref(head(chain));
    for (int32_t chain = 0; chain < chains; ++chain) {
      // Links all but the last array of the chain. For chain 0 that is ids 2 to 30; array 31 is
      // written below and points to 32, the head of the next chain.
      for (int32_t id = head(chain); id < head(chain) + length - 1; ++id) s.Objects(id, 1).Ref(id + 1);
      if (chain + 1 < chains) {
        s.Objects(head(chain) + length - 1, 1).Ref(head(chain + 1));
      } else {
        // The last chain ends in an empty array, which keeps the graph free of cycles.
        s.Objects(head(chain) + length - 1, 0);
      }
    }
    add("a long path through objects near the root", s.End());
  }
  {
    // Inline records nested in inline records.
    Stream s;
    s.Header().Objects(1, 1);
    // Each Box is the member value of the one before it, under its own id from -2 down to -101.
    for (int32_t i = 0; i < 100; ++i) s.Box(-(i + 2));
    // One null fills the member of the innermost Box, which completes all the boxes around it.
    s.U8({10}).End();
    add("100 inline records deep", s);
  }
  return cases;
}

TEST(NrbfHostile, EveryMalformedStreamGivesFormatError) {
  for (const BadCase& c : BadStreams()) {
    SCOPED_TRACE(c.Name);
    // Any other exception, such as std::bad_alloc from an oversized length, fails the case as
    // well.
    EXPECT_THROW(Read(c.Bytes), FormatError);
  }
}

TEST(NrbfHostile, FormatErrorSaysWhatAndWhere) {
  try {
    Read(Stream{}.Header().Objects(1, 1).Ref(99).End().Bytes);
    FAIL() << "no error";
  } catch (const FormatError& e) {
    // The header takes 17 bytes and the array record 9, so the reference starts at byte 26. The
    // message gives the place of the reference, although the object can't be known to be missing
    // before the stream ends.
    EXPECT_STREQ(e.what(), "NRBF: reference to object 99, which the stream does not hold (at byte 26)");
  }
}

std::vector<uint8_t> ProfileStream() {
  std::vector<uint8_t> stored = ReadFile(DataPath("nrbf-profile.bin"));
  // The cut matters to the truncation test: bytes after MessageEnd are ignored, so with the
  // padding kept, some shortened prefixes would still be complete tables.
  stored.resize(857);  // the stream without the buffer's padding
  return stored;
}

TEST(NrbfHostile, EveryTruncatedPrefixOfARealTableGivesFormatError) {
  std::vector<uint8_t> stream = ProfileStream();
  // Proves that the 857 bytes are a whole table. If they were already cut short, every prefix
  // would fail for that reason and the loop would show nothing.
  ASSERT_NO_THROW(Read(stream));
  for (size_t length = 0; length < stream.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_THROW(Read(std::span(stream).first(length)), FormatError);
  }
}

// Each byte of a real table overwritten with telling values: the reader either reads it or refuses it
// with FormatError (the sanitizers catch anything worse).
TEST(NrbfHostile, CorruptedBytesReadOrGiveFormatError) {
  std::vector<uint8_t> stream = ProfileStream();
  for (size_t pos = 0; pos < stream.size(); ++pos) {
    for (uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      // A fresh copy each time, so that exactly one position is overwritten per read.
      std::vector<uint8_t> corrupted = stream;
      corrupted[pos] = value;
      try {
        // The result isn't checked, since a changed byte inside a string or number can still give
        // a valid table. An exception of another type escapes the handler and fails the test.
        Read(corrupted);
      } catch (const FormatError&) {
      }
    }
  }
}

TEST(NrbfHostile, LimitsAreEnforced) {
  // The array has 50 nulls, each in a record of its own. That makes 53 records, 50 elements and 77
  // bytes, and each limit below is set under one of these counts.
  Stream many;
  many.Header().Objects(1, 50);
  for (int i = 0; i < 50; ++i) many.U8({10});
  many.End();
  // With the default limits the stream reads, so the errors that follow come from the one limit
  // that was lowered.
  ASSERT_NO_THROW(Read(many.Bytes));

  ReadLimits fewRecords;
  fewRecords.MaxRecords = 20;
  EXPECT_THROW(Read(many.Bytes, fewRecords), FormatError);
  ReadLimits fewValues;
  fewValues.MaxValues = 49;
  EXPECT_THROW(Read(many.Bytes, fewValues), FormatError);
  ReadLimits smallInput;
  smallInput.MaxInputBytes = 40;
  EXPECT_THROW(Read(many.Bytes, smallInput), FormatError);

  // One long string referenced many times would be copied each time: the text budget stops it.
  Stream copies;
  copies.Header().Objects(1, 101).String(2, std::string(1000, 'x'));
  // The string fills the first slot and the references the other 100, so the text comes to 101,000
  // bytes from a stream of about 1,500. That is over the 50,000 allowed below.
  for (int i = 0; i < 100; ++i) copies.Ref(2);
  copies.End();
  ASSERT_NO_THROW(Read(copies.Bytes));
  ReadLimits littleText;
  littleText.MaxTextBytes = 50'000;
  EXPECT_THROW(Read(copies.Bytes, littleText), FormatError);
}

struct GoodCase {
  const char* Name;
  std::vector<uint8_t> Bytes;
  std::string Shown;  // the root array as NrbfTest::Show prints it
};

TEST(NrbfHostile, OddButValidStreamsRead) {
  // A null run of 0 fills no slot, so the null record after it supplies the element. The prefix 81
  // 00 is a longer spelling of length 1. A library record between an array and its element takes
  // no slot either. An object referenced twice is printed twice, because Show follows each
  // reference.
  const GoodCase cases[] = {
      {"garbage after MessageEnd", Stream{}.Header().Objects(1, 0).End().U8({0x55, 0, 0xFF}).Bytes, "array<object>[]"},
      {"padded length prefix", Stream{}.Header().Objects(1, 1).U8({6}).I32(2).U8({0x81, 0x00, 'a'}).End().Bytes,
       "array<object>[string:\"a\"]"},
      {"boolean byte 2", Stream{}.Header().Objects(1, 1).U8({8, 1, 2}).End().Bytes, "array<object>[bool:true]"},
      {"null run of 0", Stream{}.Header().Objects(1, 1).U8({13, 0, 10}).End().Bytes, "array<object>[null]"},
      {"null run of 1 as a member", Stream{}.Header().Box(1).U8({13, 1}).End().Bytes, "obj:Box{Item=null}"},
      {"forward reference and top-level string",
       Stream{}.Header().Objects(1, 2).Ref(3).Ref(2).String(2, "s").Objects(3, 0).End().Bytes,
       "array<object>[array<object>[],string:\"s\"]"},
      {"library before an inline value", Stream{}.Header().Objects(1, 1).Library(2).Enum(-3, 2, 7).End().Bytes,
       "array<object>[enum:Game.E:7]"},
      {"ClassWithId naming an inline record",
       Stream{}.Header().Library(2).Objects(1, 2).Enum(-3, 2, 1).U8({1}).I32(-4).I32(-3).I32(2).End().Bytes,
       "array<object>[enum:Game.E:1,enum:Game.E:2]"},
      {"object referenced twice", Stream{}.Header().Objects(1, 2).Ref(2).Ref(2).Objects(2, 0).End().Bytes,
       "array<object>[array<object>[],array<object>[]]"},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Declared outside the macro, whose statement has a scope of its own, so that the value is
    // still there for Show.
    Value root;
    ASSERT_NO_THROW(root = Read(c.Bytes));
    EXPECT_EQ(Show(root), c.Shown);
  }
}

// The Hashtable written in place of the root's reference, and arrays before the objects that use them.
TEST(NrbfHostile, ReadsATableInAnyRecordOrder) {
  Stream s;
  // The arrays 4 and 5 hold the key "k" and the value 3. The root has id 1 and comes after them,
  // so the reader must find it by the header's id and not by position. The Hashtable has just Keys
  // and Values, which are the members TableText needs.
  s.Header()
      .Objects(4, 1)
      .String(6, "k")
      .Objects(5, 1)
      .U8({8, 8})
      .I32(3)
      .Library(2)
      .U8({5})
      .I32(1)
      .Text(ProfileStorage)
      .I32(1)
      .Text("Data")
      .U8({3})
      .Text("System.Collections.Hashtable")
      .I32(2)
      .U8({4})
      .I32(3)
      .Text("System.Collections.Hashtable")
      .I32(2)
      .Text("Keys")
      .Text("Values")
      .U8({5, 5})
      .Ref(4)
      .Ref(5)
      .End();
  Value root = Read(s.Bytes);
  EXPECT_EQ(TableText(root), "#root " + ProfileStorage + "\nstring:\"k\"=int:3\n");
  // Inline follows from where the record stands, not from its id: the Hashtable has the positive
  // id 3 and still counts as inline.
  EXPECT_TRUE(std::get<ObjectPtr>(*std::get<ObjectPtr>(root)->Find("Data"))->Inline);
}

}  // namespace
