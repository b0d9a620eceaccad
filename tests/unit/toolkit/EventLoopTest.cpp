// The toolkit's one loop over the headless driver: a window the platform took away comes back
// once the screen has settled, with its whole frame.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/headless/HeadlessDriver.h"
#include "resources/Version.h"
#include "toolkit/kit/DisplaySettle.h"
#include "toolkit/kit/DrawnForm.h"
#include "toolkit/kit/EventLoop.h"
#include "toolkit/kit/HandlerDelivery.h"

namespace {

toolkit::Deadline At(std::int64_t ms) {
  return toolkit::Deadline(std::chrono::milliseconds(ms));
}

TEST(EventLoop, AWindowThePlatformTookAwayIsShownAgainOnceTheScreenSettles) {
  headless::HeadlessDriver driver({});
  toolkit::FormSlot slot;
  toolkit::HandlerDelivery delivery(ProgramInfo);
  toolkit::FormLayout layout;
  layout.name = "Strip";
  layout.width = 300 * 15;
  layout.height = 40 * 15;
  toolkit::ScreenSnapshot screen(driver);
  toolkit::DrawnForm form({driver, screen, delivery, slot}, layout);
  ASSERT_TRUE(form.Load());
  form.Show();
  toolkit::PointerReader pointer(driver);
  toolkit::EventLoop loop(driver, screen, pointer, slot, delivery);
  loop.RunUntil(At(10));
  const auto& presented = driver.Presentations();
  const std::size_t shown = presented.size();

  driver.TakeAway();
  // The outputs may still be changing: nothing is made again before they settle.
  loop.RunUntil(At(10 + toolkit::DisplaySettleMs - 1));
  EXPECT_FALSE(driver.Visible());
  EXPECT_EQ(presented.size(), shown);

  loop.RunUntil(At(10 + toolkit::DisplaySettleMs + 50));
  EXPECT_TRUE(driver.Visible());
  ASSERT_EQ(presented.size(), shown + 1);
  EXPECT_EQ(presented.back().area, (toolkit::PixelRect{0, 0, 300, 40}));
  EXPECT_EQ(presented.back().atMs, 10 + toolkit::DisplaySettleMs);
  EXPECT_FALSE(loop.Finished());
}

}  // namespace
