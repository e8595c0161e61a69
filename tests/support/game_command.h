#pragma once
// The built game run from a test on SDL's dummy drivers (its stderr dropped), and the lines of its
// output that begin with a word.
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"

namespace testsupport {

inline CommandRun RunGame(const std::string& args) {
  return RunCommand(std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + JEJAK_BINARY_DIR +
                    "/jejak " + args + " 2>/dev/null");
}

inline std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

}  // namespace testsupport
