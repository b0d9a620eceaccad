// Which backend the Linux program starts on, from its environment.
#include <gtest/gtest.h>

#include "platform/choice/BackendChoice.h"
#include "toolkit/kit/Error.h"

namespace choice {
namespace {

struct Case {
  const char* forced;          // PEEKSTRIP_BACKEND, null when not set
  const char* waylandDisplay;  // WAYLAND_DISPLAY, likewise
  Backend backend;
};

TEST(BackendChoice, TheVariableForcesEitherAndACompositorIsTriedOtherwise) {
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
  for (const char* name : {"X11", "gtk", "wayland "}) {
    try {
      ChooseBackend(name, "wayland-1");
      ADD_FAILURE() << name << " was taken";
    } catch (const toolkit::ToolkitError& error) {
      EXPECT_EQ(error.Kind(), toolkit::ErrorKind::ToolkitFailure);
      EXPECT_NE(std::string(error.what()).find("must be x11 or wayland"), std::string::npos);
    }
  }
}

// Without DISPLAY the line says what would help; with a display that did not answer, what
// opening it said.
TEST(BackendChoice, ACompositorWithoutTheLayerShellIsNamedWithWhatXLacks) {
  EXPECT_EQ(NoLayerShellNorX("wayland-1", "", "cannot open display: DISPLAY is not set"),
            "the Wayland compositor \"wayland-1\" offers no layer shell, and DISPLAY is not set "
            "for its Xwayland; start the compositor with Xwayland, or use one that offers the "
            "layer shell");
  EXPECT_EQ(NoLayerShellNorX("wayland-1", ":7", "cannot open display \":7\": refused"),
            "the Wayland compositor \"wayland-1\" offers no layer shell, and cannot open display "
            "\":7\": refused");
}

}  // namespace
}  // namespace choice
