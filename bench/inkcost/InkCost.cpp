// What measuring texts' ink costs the Linux text engine at start-up: the time of 150 MeasureInk
// calls over the strip's few dozen texts at one reference size, and then of the same texts at
// the size the strip draws, and the private memory (Private_Dirty) the process keeps after, its
// freed heap handed back as the event loop does before it first sleeps.
//
//   ink_cost [REFERENCE_PIXELS [rgb]]     (rgb: subpixel rendering, as Xft.rgba: rgb asks)
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pango/PangoText.h"

namespace {

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

long PrivateDirtyKiB() {
  FILE* rollup = std::fopen("/proc/self/smaps_rollup", "r");
  if (rollup == nullptr) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, rollup) != nullptr) {
    if (std::strncmp(line, "Private_Dirty:", 14) == 0) kib = std::atol(line + 14);
  }
  std::fclose(rollup);
  return kib;
}

}  // namespace

int main(int argc, char** argv) {
  const double reference = argc > 1 ? std::atof(argv[1]) : 256;
  pango::TextRendering rendering;
  if (argc > 2 && std::strcmp(argv[2], "rgb") == 0) {
    rendering.subpixel = pango::TextRendering::Subpixel::Rgb;
  }
  const auto started = std::chrono::steady_clock::now();
  pango::PangoText engine(rendering);
  engine.MeasureText("", 12);
  const double opened = Milliseconds(started);
  std::vector<std::string> texts = {"Date", "Time",   "X:",    "Y:", "Ver. 2.6.4",
                                    "Exit", "-32768", "32767", ":",  "00:00:00"};
  for (const char* month :
       {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
    texts.push_back(std::string("15 ") + month + " 2026");
    texts.push_back(std::string("28 ") + month + " 2000");
  }
  for (char digit = '0'; digit <= '9'; ++digit) {
    texts.push_back(std::string(1, digit));
    texts.push_back(std::string(2, digit));
  }
  const auto measuring = std::chrono::steady_clock::now();
  for (int call = 0; call < 150; ++call) {
    engine.MeasureInk(texts[static_cast<std::size_t>(call) % texts.size()], reference);
  }
  const double atReference = Milliseconds(measuring);
  const auto checking = std::chrono::steady_clock::now();
  for (const std::string& text : texts) engine.MeasureInk(text, 9.6);
  const double atDrawn = Milliseconds(checking);
  malloc_trim(0);
  std::printf(
      "engine opened %.1f ms; 150 MeasureInk over %zu texts at %.0f px %.1f ms; those texts at "
      "9.6 px %.1f ms; Private_Dirty %ld KiB\n",
      opened, texts.size(), reference, atReference, atDrawn, PrivateDirtyKiB());
}
