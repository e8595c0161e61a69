#pragma once
// The game's private per-user data folder (settings store, level files).
//
// It is the folder given to SetDataFolder (the game's --data-dir), else SDL's per-user
// preference folder named by SetDataFolderName (on Linux $XDG_DATA_HOME/<organisation>/<application>/,
// by default under ~/.local/share; on the desktop SDL needs no initialisation for this), else, when
// SDL finds no home, $XDG_DATA_HOME/<fallback> or $HOME/.local/share/<fallback>. The engine knows no
// application: without a name there is no per-user default. It is created on first use.
// Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::storage {

/// Names the per-user default folder after the application (call before the first use).
void SetDataFolderName(std::string organisation, std::string application, std::string fallback);

/// Uses `folder` from now on; an empty path goes back to the per-user default.
void SetDataFolder(const std::filesystem::path& folder);

/// The folder, created if missing; empty (with one error logged) when none can be created.
/// With a sub-folder chosen (UseSubFolder), that sub-folder of the base folder.
const std::filesystem::path& DataFolder();

/// The folder chosen by SetDataFolder or the per-user default, whatever sub-folder is in use:
/// for what belongs to the whole device rather than to one player (the window's place). Created
/// if missing; empty when none can be created.
const std::filesystem::path& BaseDataFolder();

/// DataFolder() is the sub-folder `name` of the base folder from now on (created on first use);
/// an empty name, or one that is not a plain file name, is the base folder itself. Everything kept
/// through DataFolder() then lives there, so each player of a shared device has a folder of their
/// own. SetDataFolder goes back to the base folder.
void UseSubFolder(std::string_view name);
/// The sub-folder in use; empty for the base folder.
const std::string& SubFolder();

/// The per-user cache folder named after the application's fallback name: $XDG_CACHE_HOME/<fallback>,
/// else $HOME/.cache/<fallback>; empty when neither is set or no name was given. Not created:
/// what is kept there can always be made again.
std::filesystem::path CacheFolder();

/// The path of `name` in the data folder, or an empty path when `name` is not one plain
/// file name (empty, ".", "..", absolute, holding a path separator or a NUL) or there is no
/// data folder: a name never reaches outside the folder.
std::filesystem::path PathInDataFolder(std::string_view name);

/// True when `name` is a regular file in the data folder (a symbolic link is not, wherever it points).
bool FileExists(std::string_view name);

/// Records that progress could not be written to the data folder (a store or folder that
/// cannot be written, or no folder at all) and is kept only until the program ends. The first
/// report since the folder was chosen is logged with its reason; later ones are not.
void ReportProgressNotKept(std::string_view reason);
/// True once progress has been reported as not kept since the folder was chosen.
bool ProgressNotKept();
/// True the first time it is asked after such a report, false after: for a screen that
/// tells the player once per run.
bool TakeProgressNotKeptNotice();

/// Records that a damaged progress file was moved aside as `keptAs` and its progress starts
/// afresh; logged. The parent is told once per run (TakeSetAsideNotice).
void ReportProgressSetAside(const std::filesystem::path& keptAs);
/// The name of the first file set aside since the folder was chosen, the first time it is
/// asked; empty after, and when none was.
std::string TakeSetAsideNotice();

/// Removes the file `name` from the data folder. True when no such file remains (removed,
/// or there was none); false for a refused name, a folder of that name, or a failed removal.
[[nodiscard]] bool DeleteFile(std::string_view name);

}  // namespace platform::storage
