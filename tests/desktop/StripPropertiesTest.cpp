// Before Xlib, whose macros would rename some of GoogleTest's words.
#include "DesktopStripFixture.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "resources/icon/WindowIcon.h"

namespace desktop {
namespace {

using StripPropertiesTest = StripTest;

// The 32-bit values of a window property of that type, as Xlib hands them over (in longs).
std::vector<unsigned long> CardinalProperty(Display* display, Window window, const char* name,
                                            Atom type = XA_CARDINAL) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False, type,
                     &actual, &format, &count, &remaining, &data);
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

  // The title in both forms: a STRING WM_NAME for old window managers, UTF-8 _NET_WM_NAME.
  for (const auto& [property, encoding] :
       {std::pair{"WM_NAME", "STRING"}, std::pair{"_NET_WM_NAME", "UTF8_STRING"}}) {
    XTextProperty title{};
    ASSERT_NE(XGetTextProperty(display, strip_, &title, XInternAtom(display, property, False)), 0)
        << property;
    EXPECT_EQ(title.encoding, XInternAtom(display, encoding, False)) << property;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(title.value), title.nitems), "peekstrip");
    XFree(title.value);
  }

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

// Window managers leave the strip alone: no frame around it, and no entry in the list of
// windows they manage, from which task bars and pagers take theirs.
TEST_P(StripPropertiesTest, IsNeitherFramedNorListedByTheWindowManager) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  EXPECT_EQ(session_->TopLevelOf(strip_), strip_);
  if (Env().session.windowManager == nullptr) return;

  // A managed window of our own shows that the list is kept.
  Display* display = session_->Dpy();
  const Window managed =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 300, 100, 100, 0, 0, 0);
  XMapWindow(display, managed);
  XSync(display, False);
  std::vector<unsigned long> listed;
  const auto listsManaged = [&] {
    listed = CardinalProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW);
    return std::find(listed.begin(), listed.end(), managed) != listed.end();
  };
  ASSERT_TRUE(WaitUntil(listsManaged, Seconds(3))) << "the window manager lists no windows";
  EXPECT_EQ(std::find(listed.begin(), listed.end(), strip_), listed.end());
  EXPECT_EQ(session_->Geometry(strip_), (Box{Env().left, 0, Env().width, Env().height}));
}

INSTANTIATE_TEST_SUITE_P(Environments, StripPropertiesTest, testing::ValuesIn(StripEnvironments()),
                         EnvironmentName);

}  // namespace
}  // namespace desktop
