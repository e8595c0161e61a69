/*
 * Resolves the folder the program keeps its files in, creates it when first asked and remembers
 * the outcome, failure included. One State holds both the choices made by the setters and the
 * results cached from them; a setter drops the results its change affects, and the next lookup
 * resolves again. A file name is checked by PathInDataFolder, which asks DataFolder for the
 * sub-folder, which in turn asks BaseDataFolder for the folder above it. SetDataFolder clears the
 * sub-folder, so UseSubFolder has to come after it. The same State carries the once-only notices
 * about lost or damaged progress.
 */
#include "platform/storage/data_folder.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/log/log.h"

namespace platform::storage {
namespace {

struct State {
  std::string organisation, application, fallback;  // from SetDataFolderName
  std::filesystem::path chosen;                     // from SetDataFolder
  std::filesystem::path base;                       // created, or empty when not yet resolved or impossible
  std::string sub;                                  // from UseSubFolder
  std::filesystem::path resolved;                   // base / sub, created, or empty
  // Set before the base folder is resolved, so a failure is cached too: an empty base with this
  // set means it was tried and failed.
  bool tried = false;
  bool subTried = false;
  bool progressNotKept = false;
  bool noticeTaken = false;
  std::string setAside;  // the file name of the first damaged file moved aside
  bool setAsideTaken = false;
};

// The folder getters return references into this one object, so a setter called later changes what
// they refer to; copy the path to keep it.
State& Folder() {
  static State state;
  return state;
}

std::filesystem::path DefaultFolder() {
  const auto& state = Folder();
  if (state.application.empty()) return {};
  // SDL allocates the string, so it is copied into a path before SDL_free releases it.
  if (char* pref = SDL_GetPrefPath(state.organisation.c_str(), state.application.c_str())) {
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder;
  }
  // A relative XDG_DATA_HOME is skipped, since it would name a different folder for each working
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / state.fallback;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / state.fallback;
  return {};
}

}  // namespace

void SetDataFolderName(std::string organisation, std::string application, std::string fallback) {
  auto& state = Folder();
  state.organisation = std::move(organisation);
  state.application = std::move(application);
  // Reads state.application because the parameter was moved from on the line above.
  state.fallback = fallback.empty() ? state.application : std::move(fallback);
  // A chosen folder does not depend on these names, so its cached result stays valid.
  if (state.chosen.empty()) {
    state.base.clear();
    state.resolved.clear();
    state.tried = false;
    state.subTried = false;
  }
}

void SetDataFolder(const std::filesystem::path& folder) {
  auto& state = Folder();
  state.chosen = folder;
  state.base.clear();
  state.resolved.clear();
  state.sub.clear();
  state.tried = false;
  state.subTried = false;
  state.progressNotKept = false;
  state.noticeTaken = false;
  state.setAside.clear();
  state.setAsideTaken = false;
}

const std::filesystem::path& BaseDataFolder() {
  auto& state = Folder();
  if (state.tried) return state.base;
  state.tried = true;
  std::filesystem::path folder = state.chosen.empty() ? DefaultFolder() : state.chosen;
  if (folder.empty()) {
    log::Error(Folder().application.empty()
                   ? "no data folder: none chosen, and the application named no per-user folder"
                   : "no data folder: neither SDL nor HOME names a per-user folder");
    return state.base;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    log::Error("cannot create data folder " + folder.string() + (ec ? ": " + ec.message() : ""));
    return state.base;
  }
  // Absolute and without a trailing separator, so log lines and comparisons are plain.
  state.base = std::filesystem::absolute(folder, ec).lexically_normal();
  // A trailing separator leaves an empty file name: "/data/game/" becomes "/data/game", while the
  // root "/" is its own parent and stays as it is.
  if (!state.base.has_filename()) state.base = state.base.parent_path();
  return state.base;
}

const std::filesystem::path& DataFolder() {
  auto& state = Folder();
  if (state.subTried) return state.resolved;
  const std::filesystem::path& base = BaseDataFolder();
  state.subTried = true;
  state.resolved.clear();
  // An empty base gives an empty result here, and BaseDataFolder has already logged why.
  if (base.empty() || state.sub.empty()) {
    state.resolved = base;
    return state.resolved;
  }
  std::filesystem::path folder = base / state.sub;
  std::error_code ec;
  // A link in the sub-folder's place is refused: nothing is kept outside the base folder.
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, ec))) {
    log::Error("data folder " + folder.string() + " is a symbolic link: not used");
    return state.resolved;
  }
  // Creates one level only, as the base already exists; a folder that is already there is not an
  // error.
  std::filesystem::create_directory(folder, ec);
  if (ec || !std::filesystem::is_directory(std::filesystem::symlink_status(folder, ec))) {
    log::Error("cannot create data folder " + folder.string() + (ec ? ": " + ec.message() : ""));
    return state.resolved;
  }
  state.resolved = folder;
  return state.resolved;
}

void UseSubFolder(std::string_view name) {
  auto& state = Folder();
  // The explicit length 3 keeps the NUL in the search set, which a plain literal would end at.
  // "../x" fails on its slash, so the sub-folder becomes empty and the base folder is used.
  bool plain = !name.empty() && name != "." && name != ".." &&
               name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
               !std::filesystem::path(name).has_root_path();
  std::string sub = plain ? std::string(name) : std::string();
  // The same name again keeps the cached result, even a failed one, so repeated calls neither
  // retry nor log again.
  if (sub == state.sub && state.subTried) return;
  state.sub = std::move(sub);
  state.subTried = false;
  state.resolved.clear();
}

const std::string& SubFolder() {
  return Folder().sub;
}

// Follows the fallback name alone: a folder given to SetDataFolder does not move the cache.
std::filesystem::path CacheFolder() {
  const auto& state = Folder();
  if (state.fallback.empty()) return {};
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / state.fallback;
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::filesystem::path(home) / ".cache" / state.fallback;
  return {};
}

std::filesystem::path PathInDataFolder(std::string_view name) {
  // The root test catches what separators alone would miss on other systems ("C:name").
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos ||
      std::filesystem::path(name).has_root_path())
    return {};
  // Asked only after the name has passed, because this call may create the folder; a refused name
  // touches nothing on disk.
  const auto& folder = DataFolder();
  if (folder.empty()) return {};
  return folder / std::filesystem::path(name);
}

bool FileExists(std::string_view name) {
  auto path = PathInDataFolder(name);
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec));
}

void ReportProgressNotKept(std::string_view reason) {
  auto& state = Folder();
  if (state.progressNotKept) return;
  state.progressNotKept = true;
  log::Error("progress cannot be saved and is kept only until the program ends: " + std::string(reason));
}

bool ProgressNotKept() {
  return Folder().progressNotKept;
}

bool TakeProgressNotKeptNotice() {
  auto& state = Folder();
  // Only SetDataFolder clears these flags, so switching sub-folders does not bring the notice
  // back.
  if (!state.progressNotKept || state.noticeTaken) return false;
  state.noticeTaken = true;
  return true;
}

void ReportProgressSetAside(const std::filesystem::path& keptAs) {
  auto& state = Folder();
  log::Error("progress could not be read; the old file is kept as " + keptAs.string());
  // Each report is logged, but only the first name is kept for the notice.
  if (state.setAside.empty()) state.setAside = keptAs.filename().string();
}

std::string TakeSetAsideNotice() {
  auto& state = Folder();
  if (state.setAside.empty() || state.setAsideTaken) return {};
  state.setAsideTaken = true;
  return state.setAside;
}

bool DeleteFile(std::string_view name) {
  auto path = PathInDataFolder(name);
  if (path.empty()) return false;
  std::error_code ec;
  auto status = std::filesystem::symlink_status(path, ec);
  // Tested before ec, which may also be set when the file is missing.
  if (status.type() == std::filesystem::file_type::not_found) return true;
  if (ec || std::filesystem::is_directory(status)) return false;
  // Removes a symbolic link itself, not the file it points to.
  return std::filesystem::remove(path, ec) && !ec;
}

}  // namespace platform::storage
