/*
 * Checks the encoder, the decoder and the disk functions for integer lists against reference
 * files, damaged bytes and real folders. Many of the byte tests start from three.dat, change it at
 * fixed offsets and hand the result to DecodeIntList, so those offsets must match that file. The
 * disk tests go through WriteIntListFile, ReadIntListFile and SetDamagedFileAside in a folder of
 * their own. One rule runs through the failure cases: a refused read gives a reason and leaves the
 * caller's list as it was.
 */
#include "maps/level_files/int_list_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace jejak {
namespace {

namespace fs = std::filesystem;

const fs::path kReferenceDir = fs::path(JEJAK_TESTDATA_DIR) / "nrbf";

// Offsets in three.dat, a list [0,1,2] with array length 4 (tail 0).
constexpr size_t kSizeOffset = 0xBA;
constexpr size_t kVersionOffset = 0xBE;
// _size and the counter take four bytes each, 0xBA to 0xC1, so the array record starts right after
// them.
constexpr size_t kArrayRecordOffset = 0xC2;
// One record type byte and a four-byte object id come before the length: 0xC2 + 5 = 0xC7.
constexpr size_t kLengthOffset = 0xC7;
constexpr size_t kElementsOffset = 0xCC;
// Four slots of four bytes follow 0xCC, so the end record is at 204 + 16 = 220 and the whole file
// is 221 bytes long.
constexpr size_t kMessageEndOffset = 0xDC;

// A file that cannot be opened gives an empty string, not an error, so a missing reference file
// shows up in the comparisons that follow.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The unnamed stream is destroyed at the end of the statement, which closes the file before the
// caller reads it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Writes the low byte first, whatever the machine's own byte order. For example, -4 becomes FC FF
// FF FF. The caller must make sure that four bytes exist from the given offset on.
void PatchInt32(std::string& bytes, size_t at, int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::string ThreeDat() {
  return ReadBytes(kReferenceDir / "three.dat");
}

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    folder = fs::temp_directory_path() / ("jejak_int_list_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST(IntListFile, ReadsEveryReferenceFile) {
  std::vector<int32_t> big(200);
  std::iota(big.begin(), big.end(), 0);
  const std::map<std::string, std::vector<int32_t>> expected = {
      {"empty.dat", {}},
      {"one.dat", {0}},
      {"three.dat", {0, 1, 2}},
      {"stars.dat", {0, 0, 0, 0, 0, 2}},
      {"exact.dat", {5, 7, 9}},
      {"big.dat", big},
      {"negative.dat", {-1, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}},
      {"removed.dat", {2, 3, 4}},  // the array holds 2,3,4,4: the stale 4 must not show
  };
  // Compares the folder and the table both ways: a file without an expectation fails inside the
  // loop, and an expectation without a file makes the final count differ.
  std::set<std::string> seen;
  for (const auto& entry : fs::directory_iterator(kReferenceDir)) {
    if (entry.path().extension() != ".dat") continue;
    std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    seen.insert(name);
    auto want = expected.find(name);
    ASSERT_NE(want, expected.end()) << "reference file with no expectation";
    // Starts with a value that no reference list holds, so a reader that appends, or that leaves
    // the list alone for empty.dat, is caught.
    std::vector<int32_t> got{-99};
    std::string error;
    ASSERT_TRUE(ReadIntListFile(entry.path(), got, error)) << error;
    EXPECT_EQ(got, want->second);
  }
  EXPECT_EQ(seen.size(), expected.size());
}

TEST(IntListFile, EncodingMatchesTheReferenceLayout) {
  // Ours writes array length = element count, so three.dat without its one-slot tail and
  // with Length 3 is exactly what we must produce for [0,1,2] (its counter is 3 as well).
  std::string reference = ThreeDat();
  PatchInt32(reference, kLengthOffset, 3);
  // Drops the fourth slot, bytes 216 to 219, which moves the end record from 220 to 216 and leaves
  // 217 bytes.
  reference.erase(kElementsOffset + 12, 4);
  EXPECT_EQ(EncodeIntList({0, 1, 2}), reference);

  // exact.dat already has length = count; only its counter (0) differs from ours (3).
  std::string exact = ReadBytes(kReferenceDir / "exact.dat");
  PatchInt32(exact, kVersionOffset, 3);
  EXPECT_EQ(EncodeIntList({5, 7, 9}), exact);

  std::string empty = ReadBytes(kReferenceDir / "empty.dat");
  EXPECT_EQ(EncodeIntList({}), empty);
}

TEST(IntListFile, RoundTrips) {
  // A fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<int32_t> thousand(1000);
  for (auto& value : thousand) value = static_cast<int32_t>(random());
  // Random values would hardly ever hit the two extremes, so they are put in by hand.
  thousand[10] = std::numeric_limits<int32_t>::min();
  thousand[20] = std::numeric_limits<int32_t>::max();
  const std::vector<std::vector<int32_t>> lists = {
      {}, {0}, {-1, -2147483647 - 1, 2147483647, 0}, {0, 0, 0, 0, 0, 2}, thousand};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.size());
    std::vector<int32_t> got{42};
    std::string error;
    ASSERT_TRUE(DecodeIntList(EncodeIntList(list), got, error)) << error;
    EXPECT_EQ(got, list);
  }
}

TEST(IntListFile, ArrayLongerThanSizeReadsTheFirstElements) {
  const std::vector<int32_t> array = {0, 1, 2, 0};
  std::string bytes = ThreeDat();
  // Runs up to and including the array length: size 2 gives {0, 1}, and size 4 also shows the tail
  // slot. Size 5 is among the damaged cases.
  for (int32_t size = 0; size <= 4; ++size) {
    PatchInt32(bytes, kSizeOffset, size);
    std::vector<int32_t> got;
    std::string error;
    ASSERT_TRUE(DecodeIntList(bytes, got, error)) << error;
    EXPECT_EQ(got, std::vector<int32_t>(array.begin(), array.begin() + size));
  }
}

struct DamagedCase {
  const char* name;
  std::string bytes;
  const char* reason;  // part of the error the reader must give
};

// Each case but the first few short ones is a copy of three.dat with one thing changed, so the
// reason given must come from that change. Many reasons include the byte offset, which pins where
// the reader stopped.
std::vector<DamagedCase> DamagedCases() {
  std::string three = ThreeDat();
  auto patched = [&](size_t at, int32_t value) {
    std::string bytes = three;
    PatchInt32(bytes, at, value);
    return bytes;
  };
  auto withByte = [&](size_t at, char value) {
    std::string bytes = three;
    bytes[at] = value;
    return bytes;
  };
  std::string wrongName = three;
  // The string starts at 0x16 with a one-byte length, and 27 characters of namespace come before
  // the class name. The error names byte 22, the start of the string, not the changed letter.
  wrongName[0x16 + 1 + 27] = 'S';  // "List`1" -> "Sist`1"
  // Cuts the stream where the array record should begin and puts a null object and an end record
  // there.
  std::string objectNull = three.substr(0, kArrayRecordOffset) + "\x0A\x0B";
  std::string noMessageEnd = three.substr(0, kMessageEndOffset);
  // The two "length one too" cases work by arithmetic. With length 5 the elements would run to 204
  // + 20 = 224, past the 221 bytes present. With length 3 they end at 216, where the tail slot
  // stands instead of the end record.
  return {
      {"empty", "", "empty file"},
      {"one zero byte", std::string(1, '\0'), "truncated at byte 1"},
      {"wrong header record type", withByte(0, 1), "wrong record type (SerializationHeader) at byte 0"},
      {"wrong header id", patched(5, 1), "wrong header id at byte 5"},
      {"wrong major version", patched(9, 2), "wrong major version"},
      {"wrong class record type", withByte(0x11, 5), "wrong record type (SystemClassWithMembersAndTypes)"},
      {"wrong class name", wrongName, "wrong class name at byte 22"},
      {"wrong member count", patched(0x95, 2), "wrong member count"},
      {"wrong member name", withByte(0x9B, 'X'), "wrong member name"},
      {"wrong binary type", withByte(0xAF, 0), "wrong binary type of _items"},
      {"wrong type info", withByte(0xB3, 7), "wrong type info of _size"},
      {"no member reference", withByte(0xB5, 8), "wrong record type (MemberReference)"},
      {"wrong member reference id", patched(0xB6, 3), "wrong member reference id"},
      {"negative size", patched(kSizeOffset, -1), "negative _size -1"},
      {"array replaced by null object", objectNull, "wrong record type (ArraySinglePrimitive)"},
      {"wrong array object id", patched(0xC3, 1), "wrong array object id"},
      {"length below size", patched(kLengthOffset, 2), "length 2 below _size 3"},
      {"size above length", patched(kSizeOffset, 5), "length 4 below _size 5"},
      {"negative length", patched(kLengthOffset, -4), "negative array length -4"},
      {"absurd length", patched(kLengthOffset, std::numeric_limits<int32_t>::max()),
       "array length 2147483647"},
      {"length one too long", patched(kLengthOffset, 5), "truncated at byte 221"},
      {"length one too short", patched(kLengthOffset, 3), "wrong record type (MessageEnd) at byte 216"},
      {"wrong primitive type", withByte(0xCB, 9), "wrong primitive type of the array"},
      {"no message end", noMessageEnd, "truncated at byte 220"},
      {"trailing garbage", three + '\0', "trailing garbage after MessageEnd"},
      {"second stream appended", three + three, "trailing garbage after MessageEnd: 221 bytes from byte 221"},
  };
}

TEST(IntListFile, RejectsDamagedStreamsWithAReason) {
  for (const auto& damaged : DamagedCases()) {
    SCOPED_TRACE(damaged.name);
    std::vector<int32_t> out{42};
    std::string error;
    EXPECT_FALSE(DecodeIntList(damaged.bytes, out, error));
    EXPECT_NE(error.find(damaged.reason), std::string::npos) << error;
    // A list that was partly filled before the error was found would fail here.
    EXPECT_EQ(out, std::vector<int32_t>{42}) << "output touched on failure";
  }
}

TEST(IntListFile, RejectsEveryTruncation) {
  for (const char* name : {"three.dat", "big.dat", "empty.dat"}) {
    std::string bytes = ReadBytes(kReferenceDir / name);
    // Stops one byte short of the full size, since the uncut stream is valid.
    for (size_t keep = 0; keep < bytes.size(); ++keep) {
      SCOPED_TRACE(std::string(name) + " cut to " + std::to_string(keep));
      std::vector<int32_t> out;
      std::string error;
      EXPECT_FALSE(DecodeIntList(std::string_view(bytes).substr(0, keep), out, error));
      std::string reason = keep == 0 ? "empty file" : "truncated at byte " + std::to_string(keep);
      // Searching backwards from position 0 can match only at the start, so this tests that the
      // error begins with the reason.
      EXPECT_EQ(error.rfind(reason, 0), 0u) << error;
    }
  }
}

TEST(IntListFile, EveryStructuralByteIsChecked) {
  // Flipping any byte outside _size, the counter and the element values must be refused:
  // those bytes are all fixed by the layout or tied to the file length.
  const std::string three = ThreeDat();
  for (size_t at = 0; at < three.size(); ++at) {
    // Skips 8 bytes of _size and counter and 16 bytes of element slots, leaving 197 of the 221
    // bytes to be flipped.
    bool free =
        (at >= kSizeOffset && at < kArrayRecordOffset) || (at >= kElementsOffset && at < kMessageEndOffset);
    if (free) continue;
    std::string bytes = three;
    // XOR with 0xFF inverts each bit, so the byte is sure to differ from the original.
    bytes[at] = static_cast<char>(bytes[at] ^ 0xFF);
    std::vector<int32_t> out;
    std::string error;
    EXPECT_FALSE(DecodeIntList(bytes, out, error)) << "byte " << at << " is not checked";
  }
  // The counter and the unused tail have no meaning.
  std::string bytes = three;
  PatchInt32(bytes, kVersionOffset, -12345);
  // This is the fourth slot, beyond the _size of 3, so the 99 must not appear in the result.
  PatchInt32(bytes, kElementsOffset + 12, 99);
  std::vector<int32_t> out;
  std::string error;
  ASSERT_TRUE(DecodeIntList(bytes, out, error)) << error;
  EXPECT_EQ(out, (std::vector<int32_t>{0, 1, 2}));
}

using IntListFileOnDisk = TempFolder;

TEST_F(IntListFileOnDisk, WriteReplacesAndReadsBack) {
  fs::path file = folder / "Map.dat";
  std::string error;
  ASSERT_TRUE(WriteIntListFile(file, {0, 1, 2, 3, 4, 5, 6}, error)) << error;
  ASSERT_TRUE(WriteIntListFile(file, {4}, error)) << error;
  std::vector<int32_t> got;
  ASSERT_TRUE(ReadIntListFile(file, got, error)) << error;
  EXPECT_EQ(got, std::vector<int32_t>{4});
  // The second list is shorter on purpose: seven elements take 233 bytes and one takes 209, so
  // leftovers of the first save would show in the size.
  EXPECT_EQ(fs::file_size(file), EncodeIntList({4}).size());
}

TEST_F(IntListFileOnDisk, ReportsFilesItCannotUse) {
  // The same list is passed to each failing read below and compared once at the end, so a single
  // read that touches it is enough to fail.
  std::vector<int32_t> got{42};
  std::string error;
  EXPECT_FALSE(ReadIntListFile(folder / "missing.dat", got, error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;

  EXPECT_FALSE(ReadIntListFile(folder, got, error));
  EXPECT_FALSE(error.empty());

  // A link in a progress file's place is not followed, wherever it points.
  ASSERT_TRUE(WriteIntListFile(folder / "real.dat", {0, 1}, error)) << error;
  // The target is a valid list, so the refusal can come only from the link itself.
  fs::create_symlink(folder / "real.dat", folder / "linked.dat");
  EXPECT_FALSE(ReadIntListFile(folder / "linked.dat", got, error));
  EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;

  WriteBytes(folder / "cut.dat", ThreeDat().substr(0, 100));
  EXPECT_FALSE(ReadIntListFile(folder / "cut.dat", got, error));
  EXPECT_NE(error.find("truncated at byte 100"), std::string::npos) << error;

  // A stray huge file is refused without being parsed.
  {
    // The inner block closes the stream, so the full size is on disk before the read.
    std::ofstream huge(folder / "huge.dat", std::ios::binary);
    huge << ThreeDat();
    // One byte written at 17 MiB makes the file that long plus one. The start is still a valid
    // list, so the size has to be what the reader objects to.
    huge.seekp(17 << 20);
    huge.put('\0');
  }
  EXPECT_FALSE(ReadIntListFile(folder / "huge.dat", got, error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  EXPECT_EQ(got, std::vector<int32_t>{42});

  // Missing parent folders are not created by a save; it fails and says why.
  EXPECT_FALSE(WriteIntListFile(folder / "no" / "such" / "folder.dat", {1}, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(IntListFileOnDisk, DamagedFilesAreSetAsideNotDeleted) {
  fs::path file = folder / "Map.dat";
  std::string newName;
  // With no file to move, the call returns false and gives no new name.
  EXPECT_FALSE(SetDamagedFileAside(file, newName));
  EXPECT_TRUE(newName.empty());

  // Each round damages the same file name again, and the copy takes the lowest free number: 1,
  // then 2, then 3.
  for (int n = 1; n <= 3; ++n) {
    std::string bytes = "damage " + std::to_string(n);
    WriteBytes(file, bytes);
    ASSERT_TRUE(SetDamagedFileAside(file, newName));
    EXPECT_EQ(fs::path(newName), folder / ("Map.dat.damaged-" + std::to_string(n)));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadBytes(newName), bytes);
  }
  // A gap is reused without touching the copies after it.
  fs::remove(folder / "Map.dat.damaged-2");
  WriteBytes(file, "damage 4");
  ASSERT_TRUE(SetDamagedFileAside(file, newName));
  EXPECT_EQ(fs::path(newName), folder / "Map.dat.damaged-2");
  // Copy 3 keeps its own bytes, which shows that filling the gap at 2 did not shift or overwrite
  // it.
  EXPECT_EQ(ReadBytes(folder / "Map.dat.damaged-3"), "damage 3");
}

}  // namespace
}  // namespace jejak
