#pragma once
// Replacing a file so that a crash or power loss at any moment leaves either the old
// file or the new one: write a temporary file beside it, flush it to disk, rename it
// over the old one, then flush the folder so the rename itself is durable.
//
// Each replacement writes its own temporary file, "<name>.tmp-XXXXXXXX", created exclusively
// and locked (flock) while it is written, so two writers of one file never write into each
// other's temporary. A temporary whose writer died (killed mid-write) is unlocked: the next
// replacement of the same file removes it, as does RemoveStaleTemporaryFiles, so at most one
// is ever left per file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {

/// False (with a reason in `error`) when any step fails; the old file is then untouched.
[[nodiscard]] bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                         std::string* error = nullptr);

/// Removes the temporary files of `path` that no living writer holds, and the fixed
/// "<name>.tmp" that earlier versions used; the number removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& path);

/// Reads a whole regular file of at most `maxBytes`; false (errno EFBIG, EINVAL, ELOOP or the
/// system's) when it cannot be opened or read, is larger, is not a regular file (a FIFO or a
/// device is never waited on) or is a symbolic link (never followed).
[[nodiscard]] bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes,
                                 std::string* error = nullptr, size_t maxBytes = size_t(64) << 20);

}  // namespace platform::storage
