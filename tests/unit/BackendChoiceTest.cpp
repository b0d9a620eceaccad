// Which backend the Linux program starts on, from its environment.
#include <gtest/gtest.h>

#include "platform/choice/BackendChoice.h"
#include "toolkit/kit/Error.h"

namespace choice {
namespace {

// Each row holds the two variables as ChooseBackend takes them, so the tests pass values straight
// in and never touch the process environment; null and empty stay distinct inputs.
struct Case {
  const char* forced;          // PEEKSTRIP_BACKEND, null when not set
  const char* waylandDisplay;  // WAYLAND_DISPLAY, likewise
  Backend backend;
};

TEST(BackendChoice, TheVariableForcesEitherAndACompositorIsTriedOtherwise) {
  // An empty string counts as unset in either column: {"", "wayland-1"} gives WaylandIfOffered,
  // just as null does. A forced name wins over the display, even "wayland" with none set.
  const Case cases[] = {
      {nullptr, nullptr, Backend::X11},
      {nullptr, "", Backend::X11},
      {nullptr, "wayland-1", Backend::WaylandIfOffered},
      {"", "wayland-1", Backend::WaylandIfOffered},
      {"x11", "wayland-1", Backend::X11},
      {"wayland", nullptr, Backend::Wayland},
      {"wayland", "wayland-1", Backend::Wayland},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseBackend(c.forced, c.waylandDisplay), c.backend)
        << (c.forced ? c.forced : "(unset)") << " " << (c.waylandDisplay ? c.waylandDisplay : "");
  }
}

TEST(BackendChoice, AnyOtherNameIsRefusedWithWhatItMayBe) {
  // Matching is exact, so a capital or a trailing space is refused too.
  for (const char* name : {"X11", "gtk", "wayland "}) {
    try {
      ChooseBackend(name, "wayland-1");
      // Reached only if nothing was thrown; the loop still tries the remaining names.
      ADD_FAILURE() << name << " was taken";
    } catch (const toolkit::ToolkitError& error) {
      EXPECT_EQ(error.Kind(), toolkit::ErrorKind::ToolkitFailure);
      EXPECT_NE(std::string(error.what()).find("must be x11 or wayland"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace choice
