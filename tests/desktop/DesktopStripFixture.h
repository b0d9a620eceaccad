#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DesktopSession.h"
#include "StripLayout.h"

namespace desktop {

struct Point {
  int x;
  int y;
};

// A screen the strip is tried on, with the figures the strip must show there.
struct StripEnvironment {
  std::string name;
  SessionOptions session;
  int left;  // where the fully shown strip stands, in screen pixels
  int width;
  int height;
  int hiddenTop;  // the top of the hidden strip: its last three rows stay on screen
  Point blank;    // a client pixel no label or button covers
};

std::ostream& operator<<(std::ostream& out, const StripEnvironment& environment);

// The environments every strip behaviour is checked in, and their names in test names.
const std::vector<StripEnvironment>& StripEnvironments();
std::string EnvironmentName(const testing::TestParamInfo<StripEnvironment>& info);
// Each of `environments` once with each font the text tests are read in.
std::vector<StripEnvironment> InEachFont(const std::vector<StripEnvironment>& environments);

// A private desktop for one test, with the real program started on it.
class StripTest : public testing::TestWithParam<StripEnvironment> {
 protected:
  void SetUp() override;
  void TearDown() override;

  const StripEnvironment& Env() const { return GetParam(); }
  // The shown strip's controls on this environment's screen.
  const StripLayout& Layout() const { return layout_; }
  // Parks the pointer, starts the program and waits for its window; fails the test without it.
  void StartStrip(Point pointer);
  int Top() const { return session_->Geometry(strip_).y; }
  // How long until the strip's top reaches `top`, waiting at most `timeout`.
  std::optional<Seconds> TimeUntilTop(int top, Seconds timeout) const;
  // A point the strip's hover never sees, and one over the middle of the shown strip.
  Point Away() const { return {10, Env().session.height - 168}; }
  Point Over() const { return {Env().left + Env().width / 2, 10}; }
  // The screen position of a point of the shown strip's client area.
  Point OnStrip(Point client) const { return {Env().left + client.x, client.y}; }
  void Click(Point screen);
  // A control's middle, in screen pixels of the shown strip.
  Point Middle(const std::string& control) const;

  StripLayout layout_{Env().session};
  std::unique_ptr<DesktopSession> session_;
  std::unique_ptr<ChildProcess> program_;
  Window strip_ = None;
};

}  // namespace desktop
