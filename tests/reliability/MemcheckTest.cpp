// The real program under valgrind's memcheck: start-up, one hide and show, and the Exit button.
// No invalid access, no use of an uninitialised value and no definite leak of ours; fontconfig's
// own leak parsing its configuration is named in memcheck.supp.
#include <string>

#include "XStripGeometry.h"
#include "desktop/DesktopSession.h"

namespace reliability {
namespace {

using desktop::DesktopSession;
using desktop::Seconds;
using desktop::WaitUntil;

// Memcheck runs the program some 20 to 50 times slower: ticks come late, none are lost.
constexpr Seconds StepTimeout{30};

TEST(Memcheck, StartHideShowAndExitWithoutErrors) {
  DesktopSession desktop({});
  desktop.MovePointer(5, 700);
  const auto program = desktop.Launch(
      {"valgrind", "--error-exitcode=99", "--errors-for-leak-kinds=definite", "--leak-check=full",
       std::string("--suppressions=") + MEMCHECK_SUPPRESSIONS, PEEKSTRIP_BINARY});
  const std::optional<Window> strip = desktop.WaitForOverrideWindow("peekstrip", StepTimeout);
  ASSERT_TRUE(strip) << desktop.OutputOf("valgrind");
  const StripGeometry expected = ExpectedGeometry(1024, 96);
  const auto topIs = [&](int top) {
    return WaitUntil([&] { return desktop.Geometry(*strip).y == top; }, StepTimeout).has_value();
  };
  ASSERT_TRUE(topIs(expected.hiddenTop)) << desktop.Geometry(*strip);
  desktop.MovePointer(expected.left + 10, 0);
  ASSERT_TRUE(topIs(0)) << desktop.Geometry(*strip);

  // The Exit button's centre, client (305, 36) on a 1024-pixel screen at 96 dpi.
  desktop.Click(expected.left + 305, 36);
  const std::optional<int> status = program->WaitForExit(std::chrono::seconds(60));
  ASSERT_TRUE(status) << "still running after Exit";
  const std::string output = desktop.OutputOf("valgrind");
  EXPECT_EQ(desktop::ExitCode(*status), 0) << output;
  EXPECT_NE(output.find("ERROR SUMMARY: 0 errors from 0 contexts"), std::string::npos) << output;
}

}  // namespace
}  // namespace reliability
