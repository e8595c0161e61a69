// jejak: the game executable. Parses the command line, opens the window or the
// headless driver and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_app.h"
#include "app/option_table.h"

int main(int argc, char** argv) {
  jejak::AppOptions options;
  std::string error;
  if (!jejak::ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "jejak: %s\n(jejak --help lists the options)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(jejak::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts(jejak::VersionText().c_str());
    return 0;
  }
  return jejak::RunGame(options);
}
