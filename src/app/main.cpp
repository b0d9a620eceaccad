#include <cstdio>

#include "app/CommandLine.h"
#include "form/MainForm.h"
#include "resources/Version.h"
#include "toolkit/PlatformToolkit.h"
#include "toolkit/kit/Error.h"

int main(int argc, char** argv) {
  if (const auto status = AnswerCommandLine(argc, argv)) return *status;
  try {
    const auto toolkit = toolkit::CreatePlatformToolkit(ProgramInfo);
    MainForm mainForm(*toolkit);
    return toolkit->Run(mainForm.Window());
  } catch (const toolkit::ToolkitError& error) {
    // Only start-up can get here (no display, no font): handlers report through the toolkit.
    std::fprintf(stderr, "%s: %s\n", ProgramInfo.exeName, error.what());
    return 1;
  }
}
