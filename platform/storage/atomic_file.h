#pragma once
// Replacing a file so that a crash or power loss at any moment leaves either the old
// file or the new one: write a temporary file beside it, flush it to disk, rename it
// over the old one, then flush the folder so the rename itself is durable.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {

/// False (with a reason in `error`) when any step fails; the old file is then untouched.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           std::string* error = nullptr);

/// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* error = nullptr);

}  // namespace platform::storage
