/*
 * Stores a list of 32-bit integers in the .NET binary serialization layout of a List of Int32, and
 * reads it back. The encoder writes one fixed sequence of records, and the decoder demands that
 * same sequence field by field, accepting variation just in the version, the spare array capacity
 * and the elements. File reading adds a size limit and readable errors, while writing replaces the
 * file atomically. A file that cannot be used can be moved to a free name beside the original,
 * which keeps its bytes.
 */
#include "maps/level_files/int_list_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/storage/atomic_file.h"

namespace jejak {
namespace {

// Compared byte for byte on reading, so changing any character makes existing files unreadable.
constexpr std::string_view kListClassName =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// The order matters: the type bytes and the member values follow in this same order.
constexpr std::string_view kMemberNames[] = {"_items", "_size", "_version"};

constexpr uint8_t kRecordHeader = 0;
constexpr uint8_t kRecordClassWithMembersAndTypes = 4;
constexpr uint8_t kRecordMemberReference = 9;
constexpr uint8_t kRecordMessageEnd = 11;
constexpr uint8_t kRecordArraySinglePrimitive = 15;
constexpr uint8_t kBinaryTypePrimitive = 0;
constexpr uint8_t kBinaryTypePrimitiveArray = 7;
constexpr uint8_t kPrimitiveInt32 = 8;
// The list is object 1 and refers to its array as object 2, which follows in a record of its own.
constexpr int32_t kListObjectId = 1;
constexpr int32_t kArrayObjectId = 2;

// A level file holds one integer per level; anything near this size is not one of ours,
// and refusing it keeps a stray huge file from being pulled into memory.
constexpr size_t kMaxFileBytes = 16u << 20;

// Writes the low byte first by shifting, so the result does not depend on the machine's byte
// order. The value -1 becomes FF FF FF FF.
void PutInt32(std::string& bytes, int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  const char little[4] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                          static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
  bytes.append(little, 4);
}

// A length of 126, that of the class name, fits in one byte, 7E. A length of 300 takes two: AC for
// the low seven bits with the high bit set, then 02.
void PutString(std::string& bytes, std::string_view text) {
  // 7-bit encoded length: low groups first, high bit set on all but the last byte.
  auto length = static_cast<uint32_t>(text.size());
  // The body runs at least once, so an empty string still gets its zero length byte.
  do {
    uint8_t group = length & 0x7F;
    length >>= 7;
    bytes.push_back(static_cast<char>(length ? group | 0x80 : group));
  } while (length);
  bytes.append(text);
}

// Bytes of an untrusted string shown in an error message: short and printable.
std::string Printable(std::string_view text) {
  std::string shown;
  for (size_t i = 0; i < text.size() && i < 48; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      shown.push_back(static_cast<char>(c));
    } else {
      // Room for a backslash, an x, two hex digits and the terminating zero.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    }
  }
  if (text.size() > 48) shown += "...";
  return "\"" + shown + "\"";
}

// Reads fields front to back; every read is checked against the bytes left before it happens.
struct StreamReader {
  // Holds a view and no copy, so the bytes must outlive the reader.
  explicit StreamReader(std::string_view stream) : bytes(stream) {}

  std::string_view bytes;
  size_t pos = 0;
  std::string error;

  // Relies on pos not passing the end; otherwise the unsigned subtraction would wrap to a huge
  // count.
  size_t Left() const { return bytes.size() - pos; }

  // Returns false so that a failing check can record its reason and end an && chain in one
  // expression.
  bool Fail(std::string why) {
    error = std::move(why);
    return false;
  }

  bool Truncated(std::string_view what) {
    return Fail("truncated at byte " + std::to_string(bytes.size()) + " (reading " + std::string(what) +
                " at byte " + std::to_string(pos) + ")");
  }

  bool Byte(std::string_view what, uint8_t& value) {
    if (Left() < 1) return Truncated(what);
    value = static_cast<uint8_t>(bytes[pos++]);
    return true;
  }

  bool Int32(std::string_view what, int32_t& value) {
    if (Left() < 4) return Truncated(what);
    // Assembled unsigned, because a high byte of 80 or more would otherwise be shifted into the
    // sign bit.
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= uint32_t(static_cast<uint8_t>(bytes[pos + i])) << (8 * i);
    pos += 4;
    value = static_cast<int32_t>(bits);
    return true;
  }

  bool Wrong(std::string_view what, size_t at, long long expected, long long found) {
    return Fail("wrong " + std::string(what) + " at byte " + std::to_string(at) + ": expected " +
                std::to_string(expected) + ", found " + std::to_string(found));
  }

  bool ExpectByte(std::string_view what, uint8_t expected) {
    // The position is saved before the read, so the message points at the start of the field.
    size_t at = pos;
    uint8_t found = 0;
    if (!Byte(what, found)) return false;
    return found == expected || Wrong(what, at, expected, found);
  }

  bool ExpectInt32(std::string_view what, int32_t expected) {
    size_t at = pos;
    int32_t found = 0;
    if (!Int32(what, found)) return false;
    return found == expected || Wrong(what, at, expected, found);
  }

  bool ExpectString(std::string_view what, std::string_view expected) {
    size_t at = pos;
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t group = 0;
      if (!Byte(std::string(what) + " length", group)) return false;
      // The fifth byte may add at most three bits, which keeps the length below 2^31. A
      // continuation bit there also exceeds 07, so the loop ends after five bytes at the latest.
      if (shift == 28 && group > 0x07) return Fail("bad string length at byte " + std::to_string(at));
      length |= uint32_t(group & 0x7F) << shift;
      if (!(group & 0x80)) break;
    }
    // Checked before substr, which would silently shorten the text and report a wrong name instead
    // of a truncated file.
    if (length > Left()) return Truncated(what);
    std::string_view found = bytes.substr(pos, length);
    pos += length;
    if (found != expected) {
      return Fail("wrong " + std::string(what) + " at byte " + std::to_string(at) + ": found " +
                  Printable(found));
    }
    return true;
  }
};

}  // namespace

// The count is narrowed to 32 bits without a check here; WriteIntListFile limits the size before
// calling.
std::string EncodeIntList(const std::vector<int32_t>& values) {
  auto count = static_cast<int32_t>(values.size());
  std::string bytes;
  // The fixed records take 205 bytes, so 220 plus four per element avoids regrowth. Ten values
  // give 245 bytes.
  bytes.reserve(220 + 4 * values.size());

  bytes.push_back(kRecordHeader);
  PutInt32(bytes, kListObjectId);  // root id
  PutInt32(bytes, -1);             // header id
  PutInt32(bytes, 1);              // major version
  PutInt32(bytes, 0);              // minor version

  bytes.push_back(kRecordClassWithMembersAndTypes);
  PutInt32(bytes, kListObjectId);
  PutString(bytes, kListClassName);
  PutInt32(bytes, 3);
  for (auto name : kMemberNames) PutString(bytes, name);
  // First the kind of each of the three members, then one detail byte for each: the element type
  // for the array, the value type for the two numbers.
  bytes.push_back(kBinaryTypePrimitiveArray);
  bytes.push_back(kBinaryTypePrimitive);
  bytes.push_back(kBinaryTypePrimitive);
  bytes.append(3, static_cast<char>(kPrimitiveInt32));
  bytes.push_back(kRecordMemberReference);
  PutInt32(bytes, kArrayObjectId);
  PutInt32(bytes, count);  // _size
  PutInt32(bytes, count);  // _version: any value will do; this is what n appends would leave

  bytes.push_back(kRecordArraySinglePrimitive);
  PutInt32(bytes, kArrayObjectId);
  // The array is written without spare capacity, so its length equals _size.
  PutInt32(bytes, count);
  bytes.push_back(kPrimitiveInt32);
  for (int32_t value : values) PutInt32(bytes, value);

  bytes.push_back(kRecordMessageEnd);
  return bytes;
}

// Leaves out untouched unless the whole stream is valid, since the values are moved into it at the
// very end.
bool DecodeIntList(std::string_view bytes, std::vector<int32_t>& out, std::string& error) {
  if (bytes.empty()) {
    error = "empty file";
    return false;
  }
  StreamReader in(bytes);
  int32_t size = 0;
  int32_t unusedVersion = 0;
  int32_t length = 0;
  // The chain stops at the first mismatch, so the reader's error describes that field and later
  // reads do not run on misplaced bytes.
  bool ok =
      in.ExpectByte("record type (SerializationHeader)", kRecordHeader) &&
      in.ExpectInt32("root id", kListObjectId) && in.ExpectInt32("header id", -1) &&
      in.ExpectInt32("major version", 1) && in.ExpectInt32("minor version", 0) &&
      in.ExpectByte("record type (SystemClassWithMembersAndTypes)", kRecordClassWithMembersAndTypes) &&
      in.ExpectInt32("list object id", kListObjectId) && in.ExpectString("class name", kListClassName) &&
      in.ExpectInt32("member count", 3) && in.ExpectString("member name", kMemberNames[0]) &&
      in.ExpectString("member name", kMemberNames[1]) && in.ExpectString("member name", kMemberNames[2]) &&
      in.ExpectByte("binary type of _items", kBinaryTypePrimitiveArray) &&
      in.ExpectByte("binary type of _size", kBinaryTypePrimitive) &&
      in.ExpectByte("binary type of _version", kBinaryTypePrimitive) &&
      in.ExpectByte("type info of _items", kPrimitiveInt32) &&
      in.ExpectByte("type info of _size", kPrimitiveInt32) &&
      in.ExpectByte("type info of _version", kPrimitiveInt32) &&
      in.ExpectByte("record type (MemberReference)", kRecordMemberReference) &&
      in.ExpectInt32("member reference id", kArrayObjectId) && in.Int32("_size", size);
  if (ok && size < 0) ok = in.Fail("negative _size " + std::to_string(size));
  ok = ok && in.Int32("_version", unusedVersion) &&
       in.ExpectByte("record type (ArraySinglePrimitive)", kRecordArraySinglePrimitive) &&
       in.ExpectInt32("array object id", kArrayObjectId) && in.Int32("array length", length);
  if (ok && length < 0) ok = in.Fail("negative array length " + std::to_string(length));
  // A .NET list may hold more array slots than elements, so a greater length is accepted. With
  // _size 3 and length 4, three values are read and the last four bytes skipped.
  if (ok && length < size) {
    ok = in.Fail("length " + std::to_string(length) + " below _size " + std::to_string(size));
  }
  ok = ok && in.ExpectByte("primitive type of the array", kPrimitiveInt32);
  // Multiplied in 64 bits: a length of 1073741824 times 4 would wrap to 0 in 32 bits and pass the
  // test.
  if (ok && uint64_t(length) * 4 > in.Left()) {
    ok = in.Fail("truncated at byte " + std::to_string(bytes.size()) + ": array length " +
                 std::to_string(length) + " needs " + std::to_string(uint64_t(length) * 4) +
                 " bytes from byte " + std::to_string(in.pos) + ", only " + std::to_string(in.Left()) +
                 " present");
  }
  if (!ok) {
    error = in.error;
    return false;
  }
  // Only now is `size` known to be backed by bytes actually present.
  std::vector<int32_t> values(static_cast<size_t>(size));
  // The results can be ignored because the bytes for the full array length were checked above.
  for (int32_t& value : values) in.Int32("element", value);
  // Steps over the unused capacity to reach the end record.
  in.pos += 4 * static_cast<size_t>(length - size);
  if (!in.ExpectByte("record type (MessageEnd)", kRecordMessageEnd)) {
    error = in.error;
    return false;
  }
  if (in.Left() != 0) {
    error = "trailing garbage after MessageEnd: " + std::to_string(in.Left()) + " bytes from byte " +
            std::to_string(in.pos);
    return false;
  }
  out = std::move(values);
  return true;
}

bool ReadIntListFile(const std::filesystem::path& path, std::vector<int32_t>& out, std::string& error) {
  // Never through a symbolic link, and never waiting on a FIFO: a progress file is a plain file.
  std::string bytes;
  if (!platform::storage::ReadWholeFile(path, bytes, nullptr, kMaxFileBytes)) {
    // Copied at once, because building the message may call functions that change errno.
    int why = errno;
    if (why == EFBIG)
      error = "file too large: over " + std::to_string(kMaxFileBytes) + " bytes";
    else if (why == EINVAL)
      error = "not a regular file";
    else if (why == ELOOP)
      error = "cannot open: a symbolic link, not followed";
    else
      error = std::string("cannot open: ") + std::strerror(why);
    return false;
  }
  return DecodeIntList(bytes, out, error);
}

bool WriteIntListFile(const std::filesystem::path& path, const std::vector<int32_t>& values,
                      std::string& error) {
  // The limit is 536870911 elements, so both the count and the four bytes per element fit in a
  // signed 32-bit number.
  if (values.size() > size_t(std::numeric_limits<int32_t>::max()) / 4) {
    error = "list too long to save: " + std::to_string(values.size()) + " elements";
    return false;
  }
  return platform::storage::ReplaceFileAtomically(path, EncodeIntList(values), &error);
}

// Moves the file to the first free numbered name, so "levels" becomes "levels.damaged-1", or
// "levels.damaged-2" if that is taken. On failure newName is empty; error may be null if the
// caller does not want the reason.
bool SetDamagedFileAside(const std::filesystem::path& path, std::string& newName, std::string* error) {
  newName.clear();
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return fail("no file " + path.string());
  for (int n = 1; n <= 10000; ++n) {
    std::filesystem::path aside = path;
    aside += ".damaged-" + std::to_string(n);
    // A hard link fails rather than replace an existing name, so no earlier damaged copy is lost
    // even if one appears between the check and the move.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      // After the link both names refer to the same file, so removing the old one completes the
      // move without copying data.
      if (::unlink(path.c_str()) != 0) {
        // The reason is saved before the second unlink, which may overwrite errno.
        std::string why = std::strerror(errno);
        ::unlink(aside.c_str());  // only the extra name goes; the file stays where it was
        return fail("cannot move " + path.string() + " aside: " + why);
      }
      newName = aside.string();
      return true;
    }
    // The name is taken, so the next number is tried.
    if (errno == EEXIST) continue;
    // Folders without hard links (some removable media): fall back to a checked rename.
    if (std::filesystem::exists(aside, ec)) continue;
    // Rename can replace an existing target, which is why the name is checked just before.
    std::filesystem::rename(path, aside, ec);
    if (ec) return fail("cannot rename " + path.string() + " to " + aside.string() + ": " + ec.message());
    newName = aside.string();
    return true;
  }
  return fail("no free name for a damaged copy of " + path.string());
}

}  // namespace jejak
