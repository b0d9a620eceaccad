#include <cstdio>

#include "form/MainForm.h"
#include "resources/Version.h"
#include "toolkit/PlatformToolkit.h"
#include "toolkit/kit/Error.h"

int main() {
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
