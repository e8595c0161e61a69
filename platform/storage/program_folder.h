#pragma once
// The folder of the running executable: the one fixed point from which a program finds the read-only
// data it was built or installed with, wherever the whole tree was unpacked or moved.
#include <filesystem>

namespace platform::storage {

/// The executable's folder, absolute and without a trailing separator; empty when the system cannot
/// tell (then one error is logged). Looked up once. Needs no SDL initialisation.
const std::filesystem::path& ProgramFolder();

}  // namespace platform::storage
