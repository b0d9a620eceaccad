// The strip as a screen reader finds it on X11: at-spi2-core's launcher and registry on a
// session bus of the test's own, and pyatspi, the library Orca reads with, as the reader.
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "AccessibilityBus.h"
#include "DesktopStripFixture.h"
#include "Files.h"

namespace desktop {
namespace {

// The clock the strip is started at; it runs on from there.
constexpr const char* Clock = "2027-01-04 09:08:00";
constexpr const char* ShownDate = "04 Jan 2027";

std::string Extents(const Box& box) {
  return std::to_string(box.x) + "," + std::to_string(box.y) + "," + std::to_string(box.width) +
         "," + std::to_string(box.height);
}

// The sockets a process holds open: its connections.
int Sockets(pid_t pid) {
  const std::string directory = "/proc/" + std::to_string(pid) + "/fd";
  int sockets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (target.starts_with("socket:")) ++sockets;
  }
  return sockets;
}

// Whether a process has mapped a library whose file name holds `name`.
bool Maps(pid_t pid, const std::string& name) {
  return ReadFile("/proc/" + std::to_string(pid) + "/maps").find(name) != std::string::npos;
}

class StripAccessibilityTest : public StripTest {
 protected:
  void SetUp() override {
    if (const std::optional<std::string> missing = AccessibilityMissing()) {
      GTEST_SKIP() << *missing;
    }
    StripTest::SetUp();
  }

  // The strip under a fixed clock, with the pointer parked away so that it hides and rests.
  void Start(AccessibilityBus::Launcher launcher, const ChildProcess::Environment& session = {}) {
    bus_ = std::make_unique<AccessibilityBus>(launcher);
    Launch(session);
  }

  // The strip on bus_, or on the buses `session` names; it climbs at once and hides.
  void Launch(const ChildProcess::Environment& session = {}) {
    session_->MovePointer(Away().x, Away().y);
    ChildProcess::Environment environment = session.empty() ? bus_->Environment() : session;
    environment.insert(environment.end(), {{"LC_ALL", "en_US.UTF-8"},
                                           {"LD_PRELOAD", FAKETIME_LIBRARY},
                                           {"FAKETIME", std::string("@") + Clock},
                                           {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
                                           // preloaded ahead of a sanitized build's runtime
                                           {"ASAN_OPTIONS", "verify_asan_link_order=0"}});
    program_ = session_->Launch({PEEKSTRIP_BINARY}, environment);
    const std::optional<Window> window = session_->WaitForOverrideWindow("peekstrip", Seconds(15));
    ASSERT_TRUE(window) << session_->OutputOf(PEEKSTRIP_BINARY);
    strip_ = *window;
    ASSERT_TRUE(TimeUntilTop(Env().hiddenTop, Seconds(5))) << "top stopped at " << Top();
  }

  // The pointer comes and the strip shows, it goes and the strip hides, each on time: 24 steps
  // of a tick to come down, 10 ticks' wait and 24 steps to go up (see StripSlideTest), with
  // room for a loaded machine.
  void ExpectShowsAndHidesOnTime() {
    session_->MovePointer(Over().x, 0);
    const std::optional<Seconds> shown = TimeUntilTop(0, Seconds(4));
    ASSERT_TRUE(shown) << "top stopped at " << Top();
    EXPECT_LE(shown->count(), 1.5);
    session_->MovePointer(Away().x, Away().y);
    const std::optional<Seconds> hidden = TimeUntilTop(Env().hiddenTop, Seconds(4));
    ASSERT_TRUE(hidden) << "top stopped at " << Top();
    EXPECT_GE(hidden->count(), 0.9);
    EXPECT_LE(hidden->count(), 2.0);
  }

  // A reader finds the strip with its whole tree.
  void ExpectFound() {
    const AccessibilityBus::Answer tree = bus_->Client({"tree"}, Seconds(40));
    std::string told;
    for (const std::string& line : tree.lines) told += line + "\n";
    EXPECT_EQ(tree.status, 0) << told;
    EXPECT_EQ(tree.lines.size(), 10u) << told;
  }

  // A control's box on the screen as the strip stands now, as the reader is told it.
  std::string ExtentsOf(const std::string& control) const {
    const Box window = session_->Geometry(strip_);
    const Box box = Layout().Control(control);
    return Extents({window.x + box.x, window.y + box.y, box.width, box.height});
  }

  // Whether the strip is among the accessibility bus's connections.
  bool OnAccessibilityBus() {
    const AccessibilityBus::Answer peers = bus_->Client({"peers"}, Seconds(10));
    const std::string pid = std::to_string(program_->Pid());
    return std::find(peers.lines.begin(), peers.lines.end(), pid) != peers.lines.end();
  }

  std::unique_ptr<AccessibilityBus> bus_;
};

TEST_P(StripAccessibilityTest, ReaderFindsEveryControlWithWhatItShowsAndWhereItIsDrawn) {
  ASSERT_NO_FATAL_FAILURE(Start(AccessibilityBus::Launcher::On));
  const AccessibilityBus::Answer tree = bus_->Client({"tree"}, Seconds(40));
  ASSERT_EQ(tree.status, 0) << bus_->Lines("tree").size() << " lines";
  ASSERT_EQ(tree.lines.size(), 10u);
  const std::string showing = "showing visible";
  const Box window = session_->Geometry(strip_);
  // The hidden strip still shows its sliver: a reader's object navigation reaches everything,
  // its boxes above the screen's top edge.
  EXPECT_EQ(tree.lines[0], "application\tpeekstrip\t\t\t\t");
  EXPECT_EQ(tree.lines[1], "window\tpeekstrip\t\t" +
                               Extents({Env().left, Env().hiddenTop, Env().width, Env().height}) +
                               "\t" + showing + "\t");
  EXPECT_EQ(window.y, Env().hiddenTop);
  // In the layout's tab order; only Exit takes the focus, and nothing has it.
  EXPECT_EQ(tree.lines[2],
            "push button\tExit\t\t" + ExtentsOf("ExitButton") + "\tfocusable " + showing + "\t");
  const struct {
    const char* control;
    std::string text;
    const char* labelledBy;
  } labels[] = {{"VersionLabel", PEEKSTRIP_VERSION_TEXT, ""},
                {"DateLabel", ShownDate, ""},
                {"TimeLabel", "", ""},
                {"Label1", "X:", ""},
                {"Label2", "Y:", ""},
                {"XPos", std::to_string(Away().x), "X:"},
                {"YPos", std::to_string(Away().y), "Y:"}};
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    SCOPED_TRACE(labels[i].control);
    const std::vector<std::string> fields = Fields(tree.lines[3 + i]);
    ASSERT_EQ(fields.size(), 6u) << tree.lines[3 + i];
    EXPECT_EQ(fields[0], "label");
    // A label's name is its text.
    EXPECT_EQ(fields[1], fields[2]);
    if (!labels[i].text.empty()) {
      EXPECT_EQ(fields[2], labels[i].text);
    }
    EXPECT_EQ(fields[3], ExtentsOf(labels[i].control));
    EXPECT_EQ(fields[4], showing);
    EXPECT_EQ(fields[5], labels[i].labelledBy);
  }
  // The time, a second or a few after the clock started.
  const std::string time = Fields(tree.lines[5])[2];
  EXPECT_TRUE(time.size() == 8 && time.starts_with("09:08:0")) << time;
}

TEST_P(StripAccessibilityTest, ListeningReaderHearsTheTimeChangeEachSecondAndNothingElse) {
  ASSERT_NO_FATAL_FAILURE(Start(AccessibilityBus::Launcher::On));
  // A slide under way while it listens: the slide tells nothing, a reader asks for the extents
  // when it needs them.
  const std::unique_ptr<ChildProcess> listener = bus_->StartClient({"listen", "6"});
  ASSERT_TRUE(WaitUntil([&] { return !bus_->Lines("listen").empty(); }, Seconds(40)))
      << "the reader did not start listening; it ended "
      << (listener->WaitForExit(std::chrono::milliseconds(0)) ? "early" : "not yet");
  session_->MovePointer(Over().x, 0);
  ASSERT_TRUE(TimeUntilTop(0, Seconds(3))) << "top stopped at " << Top();
  session_->MovePointer(Over().x, 5);
  // Then at rest, shown, for three seconds: the time's events go out with the tick that shows
  // the new second, and an idle reader wakes the strip no more than no reader does.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const long switchesBefore = program_->ContextSwitches();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const double switchesPerSecond =
      static_cast<double>(program_->ContextSwitches() - switchesBefore) / 3;
  ASSERT_TRUE(listener->WaitForExit(std::chrono::seconds(10)));
  std::vector<std::string> heard = bus_->Lines("listen");
  ASSERT_EQ(heard.front(), "listening");
  heard.erase(heard.begin());
  // Each second three events of the time label, delete, insert and its new name, told at once.
  // The pointer's moves are told too, by the coordinates' own events; nothing else is.
  std::vector<std::vector<std::string>> time;
  for (const std::string& line : heard) {
    const std::vector<std::string> fields = Fields(line);
    ASSERT_EQ(fields.size(), 5u) << line;
    EXPECT_NE(fields[1], "object:bounds-changed");
    const std::string& text = fields[4];
    if (text.size() == 8 && text.starts_with("09:08:")) {
      time.push_back(fields);
    } else {
      EXPECT_TRUE(!text.empty() && std::all_of(text.begin(), text.end(), ::isdigit)) << line;
    }
  }
  // The reader starts and stops listening when its own loop does, which may fall between one
  // second's events: only whole seconds count.
  while (!time.empty() && time.front()[1] != "object:text-changed:delete") {
    time.erase(time.begin());
  }
  time.resize(time.size() - time.size() % 3);
  ASSERT_GE(time.size(), 12u);
  ASSERT_LE(time.size(), 21u);
  for (std::size_t i = 0; i < time.size(); i += 3) {
    SCOPED_TRACE("second " + std::to_string(i / 3));
    EXPECT_EQ(time[i][1], "object:text-changed:delete");
    EXPECT_EQ(time[i + 1][1], "object:text-changed:insert");
    EXPECT_EQ(time[i + 2][1], "object:property-change:accessible-name");
    // Delete tells the text it took, insert the new one; both the whole line.
    EXPECT_EQ(time[i][2] + "," + time[i][3], "0,8");
    EXPECT_EQ(time[i + 1][2] + "," + time[i + 1][3], "0,8");
    const std::string now = time[i + 1][4];
    EXPECT_EQ(time[i + 2][4], now);
    EXPECT_EQ(std::stoi(now.substr(6)), std::stoi(time[i][4].substr(6)) + 1);
    if (i > 0) {
      EXPECT_EQ(time[i][4], time[i - 2][4]) << "the text it took is the one told before";
      EXPECT_NEAR(std::stod(time[i][0]) - std::stod(time[i - 3][0]), 1.0, 0.15);
    }
  }
  // A wake-up a second, one every 2 s for the topmost tick; one more a second would be the
  // reader's.
  EXPECT_LE(switchesPerSecond, 4);
}

TEST_P(StripAccessibilityTest, ReaderPressesExitAndTheStripEndsWithStatusZero) {
  ASSERT_NO_FATAL_FAILURE(Start(AccessibilityBus::Launcher::On));
  // Hidden: the action works all the same.
  const AccessibilityBus::Answer click = bus_->Client({"click"}, Seconds(40));
  ASSERT_EQ(click.status, 0);
  ASSERT_EQ(click.lines.size(), 1u);
  EXPECT_EQ(click.lines[0], "1 click True");
  const std::optional<int> status = program_->WaitForExit(std::chrono::seconds(5));
  ASSERT_TRUE(status) << "the strip still runs";
  EXPECT_EQ(ExitCode(*status), 0) << session_->OutputOf(PEEKSTRIP_BINARY);
}

// Without assistive technology in use the strip connects to no accessibility bus and loads
// nothing of it; turned on later, it joins, and turned off, it leaves again.
TEST_P(StripAccessibilityTest, JoinsTheAccessibilityBusOnlyWhileAssistiveTechnologyIsInUse) {
  const struct {
    const char* name;
    AccessibilityBus::Launcher launcher;
    bool sessionBus;
    int sockets;  // the X server's, and the session bus's where there is one
  } cases[] = {{"no session bus", AccessibilityBus::Launcher::Absent, false, 1},
               {"no launcher", AccessibilityBus::Launcher::Absent, true, 2},
               {"launcher says no", AccessibilityBus::Launcher::Off, true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChildProcess::Environment none{{"DBUS_SESSION_BUS_ADDRESS", ""}, {"XDG_RUNTIME_DIR", ""}};
    ASSERT_NO_FATAL_FAILURE(Start(c.launcher, c.sessionBus ? ChildProcess::Environment{} : none));
    // At rest, hidden: the seconds' and the topmost ticks.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long before = program_->ContextSwitches();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double switchesPerSecond = static_cast<double>(program_->ContextSwitches() - before) / 3;
    EXPECT_EQ(Sockets(program_->Pid()), c.sockets);
    EXPECT_FALSE(Maps(program_->Pid(), "libatk-bridge"));
    EXPECT_FALSE(Maps(program_->Pid(), "libatspi"));
    EXPECT_LE(switchesPerSecond, 3) << "the strip does not rest";
    if (c.launcher == AccessibilityBus::Launcher::Off) {
      EXPECT_FALSE(OnAccessibilityBus());
      bus_->SetEnabled(true);
      EXPECT_TRUE(WaitUntil([&] { return OnAccessibilityBus(); }, Seconds(10)));
      EXPECT_EQ(bus_->Client({"tree"}, Seconds(40)).lines.size(), 10u);
      bus_->SetEnabled(false);
      EXPECT_TRUE(WaitUntil([&] { return !OnAccessibilityBus(); }, Seconds(10)));
    }
    program_.reset();
    bus_.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Environments, StripAccessibilityTest,
                         testing::Values(StripEnvironments()[0], StripEnvironments()[3]),
                         EnvironmentName);

// The buses as a desktop may have them, stopped, gone, come back or named by the environment
// alone: tried on one screen, since the bus does not depend on it.
class StripBusTest : public StripAccessibilityTest {};

// A bus that stops answering (SIGSTOP, as a hung or overloaded one is) costs a reader its
// answers, never the strip its ticks; once it runs again, the strip is found.
TEST_P(StripBusTest, AStoppedBusNeverHoldsTheStripAndIsJoinedWhenItRunsAgain) {
  enum class Stopped { SessionBusBeforeStart, AccessibilityBusBeforeStart, AccessibilityBusJoined };
  const struct {
    const char* name;
    Stopped stopped;
  } cases[] = {
      {"session bus stopped before the strip starts", Stopped::SessionBusBeforeStart},
      {"accessibility bus stopped before the strip starts", Stopped::AccessibilityBusBeforeStart},
      {"accessibility bus stopped once joined", Stopped::AccessibilityBusJoined}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_ = std::make_unique<AccessibilityBus>(AccessibilityBus::Launcher::On);
    const pid_t daemon = c.stopped == Stopped::SessionBusBeforeStart ? bus_->SessionDaemon()
                                                                     : bus_->AccessibilityDaemon();
    std::unique_ptr<ChildProcess> listener;
    if (c.stopped == Stopped::AccessibilityBusJoined) {
      ASSERT_NO_FATAL_FAILURE(Launch());
      ExpectFound();
      // A reader listens, so the strip has events to send each second into the stopped bus.
      listener = bus_->StartClient({"listen", "30"});
      ASSERT_TRUE(WaitUntil([&] { return !bus_->Lines("listen").empty(); }, Seconds(40)));
      bus_->Freeze(daemon);
    } else {
      bus_->Freeze(daemon);
      ASSERT_NO_FATAL_FAILURE(Launch());
    }
    ASSERT_NO_FATAL_FAILURE(ExpectShowsAndHidesOnTime());
    bus_->Thaw(daemon);
    ExpectFound();
    listener.reset();
    program_.reset();
    bus_.reset();
  }
}

// The service started after the strip, started again, and started with its bus at another
// address: the strip is found each time, with no restart of its own.
TEST_P(StripBusTest, FoundWheneverTheServiceStartsWhereverItsBusIs) {
  bus_ = std::make_unique<AccessibilityBus>(AccessibilityBus::Launcher::Absent);
  ASSERT_NO_FATAL_FAILURE(Launch());
  bus_->StartLauncher(AccessibilityBus::Launcher::On);
  ExpectFound();
  const std::string first = bus_->AccessibilityAddress();
  bus_->StopLauncher();
  bus_->StartLauncher(AccessibilityBus::Launcher::On);
  ExpectFound();
  bus_->StopLauncher();
  bus_->StartLauncher(AccessibilityBus::Launcher::On, "elsewhere");
  // The socket's path, before the bus's guid.
  const auto path = [](const std::string& address) { return address.substr(0, address.find(',')); };
  EXPECT_NE(path(bus_->AccessibilityAddress()), path(first));
  ExpectFound();
}

// What the environment names: AT_SPI_BUS_ADDRESS, with or without a session bus, is the bus
// served; NO_AT_BRIDGE=1 turns everything off, with a session bus that says assistive
// technology is in use.
TEST_P(StripBusTest, ServesTheBusTheEnvironmentNamesAndNoneWhenTurnedOff) {
  bus_ = std::make_unique<AccessibilityBus>(AccessibilityBus::Launcher::On);
  ASSERT_NO_FATAL_FAILURE(Launch({{"DBUS_SESSION_BUS_ADDRESS", ""},
                                  {"XDG_RUNTIME_DIR", ""},
                                  {"AT_SPI_BUS_ADDRESS", bus_->AccessibilityAddress()}}));
  ExpectFound();
  program_.reset();

  // With a session bus that says assistive technology is in use, AT_SPI_BUS_ADDRESS still names
  // the bus served, as a sandbox sets it for every program.
  AccessibilityBus sandbox(AccessibilityBus::Launcher::On);
  ChildProcess::Environment both = bus_->Environment();
  both.emplace_back("AT_SPI_BUS_ADDRESS", sandbox.AccessibilityAddress());
  ASSERT_NO_FATAL_FAILURE(Launch(both));
  EXPECT_EQ(sandbox.Client({"tree"}, Seconds(40)).lines.size(), 10u);
  EXPECT_FALSE(OnAccessibilityBus());
  program_.reset();

  ChildProcess::Environment off = bus_->Environment();
  off.emplace_back("NO_AT_BRIDGE", "1");
  ASSERT_NO_FATAL_FAILURE(Launch(off));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_FALSE(OnAccessibilityBus());
  // The X server's alone.
  EXPECT_EQ(Sockets(program_->Pid()), 1);
  EXPECT_FALSE(Maps(program_->Pid(), "libatk-bridge"));
}

INSTANTIATE_TEST_SUITE_P(Environments, StripBusTest, testing::Values(StripEnvironments()[0]),
                         EnvironmentName);

}  // namespace
}  // namespace desktop
