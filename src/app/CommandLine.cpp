/*
 * Settles the command line before the strip starts: no argument lets the program go on, a lone
 * --help or --version is answered on stdout with status 0, and anything else puts the first
 * unexpected argument and the usage on stderr with status 2.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <string_view>

#include "resources/Version.h"
#include "toolkit/PlatformToolkit.h"

namespace {

void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "Usage: %s [--help | --version]\n"
               "Shows the pointer's position, the date and the time in a strip at the top of the\n"
               "screen that slides out of the way while the pointer is elsewhere.\n"
               "\n"
               "  --help     print this help and exit\n"
               "  --version  print the program's name and version and exit\n"
               "%s",
               ProgramInfo.exeName, toolkit::PlatformUsage());
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv) {
  // argc may be 0 as well as 1, and argv[1] is a real argument only past this test.
  if (argc < 2) return std::nullopt;
  const std::string_view first = argv[1];
  const bool known = first == "--help" || first == "--version";
  // An option must stand alone: "--help now" falls through to the error, which names "now".
  if (known && argc == 2) {
    if (first == "--help") {
      PrintUsage(stdout);
    } else {
      std::printf("%s %s\n", ProgramInfo.exeName, PackageVersion);
    }
    return 0;
  }
  // An option takes nothing after it, so the argument to name is the first one not understood.
  std::fprintf(stderr, "%s: unexpected argument \"%s\"\n", ProgramInfo.exeName,
               known ? argv[2] : argv[1]);
  PrintUsage(stderr);
  return 2;
}
