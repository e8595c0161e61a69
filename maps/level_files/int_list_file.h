#pragma once
// A map's progress file: one binary-serialised stream whose root object is a generic list
// of 32-bit integers, in the record layout the original game's serialiser wrote, so files
// carried over from it read unchanged and files written here read back there.
//
// Record sequence (integers little-endian):
//   SerializationHeader   00 | RootId 1 | HeaderId -1 | Major 1 | Minor 0
//   ClassWithMembersAndTypes 04 | ObjectId 1 | class name | MemberCount 3 |
//                         "_items" "_size" "_version" | types 07 00 00 | infos 08 08 08 |
//                         MemberReference 09 IdRef 2 | _size | _version
//   ArraySinglePrimitive  0F | ObjectId 2 | Length L | 08 (Int32) | L elements
//   MessageEnd            0B
// Only the first _size elements are list contents: the array is the list's storage, so its
// tail is whatever the old writer left there (not always zeros). _version is ignored.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace jejak {

/// The stream for `values` with array length equal to the element count and the counter
/// set to the element count. The list must hold fewer than 2^31 elements.
std::string EncodeIntList(const std::vector<int32_t>& values);

/// Parses a whole stream. On failure `out` is left alone and `error` says what is wrong
/// and where ("truncated at byte 40 ...", "wrong class name ...").
[[nodiscard]] bool DecodeIntList(std::string_view bytes, std::vector<int32_t>& out, std::string& error);

/// Reads and parses a file; the error names the reason but not the file.
[[nodiscard]] bool ReadIntListFile(const std::filesystem::path& path, std::vector<int32_t>& out,
                                   std::string& error);

/// Replaces the file atomically: after a crash at any moment it holds the old list or the new one.
[[nodiscard]] bool WriteIntListFile(const std::filesystem::path& path, const std::vector<int32_t>& values,
                                    std::string& error);

/// Moves a damaged file out of the way as "<name>.damaged-<N>" (first free N from 1) so it
/// can still be recovered; `newName` receives the new path. Never overwrites or deletes.
[[nodiscard]] bool SetDamagedFileAside(const std::filesystem::path& path, std::string& newName,
                                       std::string* error = nullptr);

}  // namespace jejak
