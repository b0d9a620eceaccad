// Before Xlib, whose macros would rename some of GoogleTest's words.
#include "StripFixture.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <vector>

#include "WindowIcon.h"

namespace desktop {
namespace {

using StripPropertiesTest = StripTest;

// The 32-bit values of a window property, as Xlib hands them over (in longs).
std::vector<unsigned long> CardinalProperty(Display* display, Window window, const char* name) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False,
                     XA_CARDINAL, &type, &format, &count, &remaining, &data);
  std::vector<unsigned long> values;
  if (data != nullptr && format == 32) {
    // Xlib widens each value to a long, sign-extending it: keep the 32 bits that were sent.
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) values.push_back(longs[i] & 0xFFFFFFFFul);
  }
  if (data != nullptr) XFree(data);
  return values;
}

TEST_P(StripPropertiesTest, NamesItselfAndCarriesItsIcon) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  Display* display = session_->Dpy();

  XClassHint hint{};
  ASSERT_NE(XGetClassHint(display, strip_, &hint), 0);
  EXPECT_STREQ(hint.res_name, "peekstrip");
  EXPECT_STREQ(hint.res_class, "peekstrip");
  XFree(hint.res_name);
  XFree(hint.res_class);

  const std::vector<unsigned long> icon = CardinalProperty(display, strip_, "_NET_WM_ICON");
  const std::vector<unsigned long> expected(std::begin(resources::WindowIcon),
                                            std::end(resources::WindowIcon));
  ASSERT_EQ(icon.size(), 2 + 16 * 16 + 2 + 32 * 32);
  EXPECT_EQ(icon[0], 16u);
  EXPECT_EQ(icon[1], 16u);
  EXPECT_EQ(icon[2 + 256], 32u);
  EXPECT_EQ(icon[3 + 256], 32u);
  EXPECT_EQ(icon, expected);

  const std::vector<unsigned long> pid = CardinalProperty(display, strip_, "_NET_WM_PID");
  ASSERT_EQ(pid.size(), 1u);
  EXPECT_EQ(static_cast<pid_t>(pid[0]), program_->Pid());
}

INSTANTIATE_TEST_SUITE_P(Environments, StripPropertiesTest, testing::ValuesIn(StripEnvironments()),
                         EnvironmentName);

}  // namespace
}  // namespace desktop
