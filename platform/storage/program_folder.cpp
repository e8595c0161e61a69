/*
 * Asks SDL for the executable's folder, normalises the path and keeps the first answer for the
 * rest of the run, even an empty one after a failure.
 */
#include "platform/storage/program_folder.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <system_error>

#include "platform/log/log.h"

namespace platform::storage {
namespace {

std::filesystem::path Lookup() {
  char* base = SDL_GetBasePath();  // resolves symbolic links to the executable
  if (!base) {
    log::Error(std::string("cannot tell the program's folder: ") + SDL_GetError());
    return {};
  }
  std::filesystem::path folder(base);
  SDL_free(base);
  std::error_code ec;
  folder = std::filesystem::absolute(folder, ec).lexically_normal();
  // A path ending in a separator has an empty filename: /opt/game/ becomes /opt/game.
  if (!folder.has_filename()) folder = folder.parent_path();  // SDL ends it with a separator
  return folder;
}

}  // namespace

const std::filesystem::path& ProgramFolder() {
  static const std::filesystem::path folder = Lookup();
  return folder;
}

}  // namespace platform::storage
