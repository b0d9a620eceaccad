// The real installer, silent, and the uninstaller it writes, under Wine: each test on a fresh
// prefix and a private X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PackageFiles.h"
#include "ShellLink.h"
#include "WineStripGeometry.h"
#include "WineSession.h"
#include "XScreen.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using winetest::WineSession;

// Bounds each run and the wait after the uninstaller separately, so an uninstall may take up to
// twice this before the test fails.
constexpr auto InstallTimeout = 120s;
constexpr auto RegTimeout = 60s;
// Both keys lie in the current user's hive, which a program can write without administrator
// rights.
const std::string UninstallKey =
    R"(HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\peekstrip)";
const std::string RunKey = R"(HKCU\Software\Microsoft\Windows\CurrentVersion\Run)";

// Both parts are the text reg.exe prints, so comparison is textual: a DWORD of one is "0x1", and
// "1" would not match it.
struct RegistryValue {
  std::string type;
  std::string data;
  friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as the
// type.
void PrintTo(const RegistryValue& value, std::ostream* out) {
  *out << value.type << " " << value.data;
}

using RegistryKey = std::map<std::string, RegistryValue>;

// The values of `key` as reg.exe lists them ("    name    type    data"); nothing when there is
// no such key.
std::optional<RegistryKey> ReadKey(WineSession& session, const std::string& key) {
  const winetest::Finished reg = session.Run({"wine", "reg", "query", key}, RegTimeout);
  // A query that hangs must not look like an absent key: the checks after an uninstall expect
  // nothing here and would then pass.
  if (!reg.status) throw std::runtime_error("reg query did not end");
  if (*reg.status != 0) return std::nullopt;
  RegistryKey values;
  std::istringstream lines(reg.output);
  std::string line;
  const std::string gap = "    ";
  while (std::getline(lines, line)) {
    // Only value lines start with the gap; the line with the key's own name does not.
    if (line.compare(0, gap.size(), gap) != 0) continue;
    // In "    NoModify    REG_DWORD    0x1" the name starts at 4, typeAt is 12 and dataAt 25,
    // which gives the type at 16 and the data from 29 on. Only the first two gaps after the name
    // are sought, so data may itself hold four spaces.
    const std::size_t typeAt = line.find(gap, gap.size());
    // With typeAt at npos the sum wraps round to 3, a harmless place to search from; the next line
    // then drops the row.
    const std::size_t dataAt = line.find(gap, typeAt + gap.size());
    if (typeAt == std::string::npos || dataAt == std::string::npos) continue;
    values[line.substr(gap.size(), typeAt - gap.size())] = {
        line.substr(typeAt + gap.size(), dataAt - typeAt - gap.size()),
        line.substr(dataAt + gap.size())};
  }
  return values;
}

// Gives nothing both for a missing key and for a missing value. Each call runs reg.exe anew, so it
// sees the registry as it is now.
std::optional<RegistryValue> ReadValue(WineSession& session, const std::string& key,
                                       const std::string& name) {
  const std::optional<RegistryKey> values = ReadKey(session, key);
  if (!values || !values->contains(name)) return std::nullopt;
  return values->at(name);
}

std::string Lower(std::string text) {
  // The lambda takes an unsigned char because tolower is undefined for negative values, which
  // bytes beyond ASCII in a path can be.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The installer as a file: a 64-bit program whose manifest asks to run as its invoker, so
// Windows asks for no administrator rights.
TEST(Installer, IsA64BitProgramThatRunsWithTheUsersOwnRights) {
  const std::string image = winetest::FileBytes(PEEKSTRIP_INSTALLER);
  // The offset read below lies at 0x3C to 0x3E, so a shorter file must stop the test here.
  ASSERT_GT(image.size(), 0x40u) << "no " << PEEKSTRIP_INSTALLER;
  // Without the cast a byte such as 0x86 could be negative and would fill the upper bits when
  // joined with its neighbours.
  const auto byte = [&image](std::size_t at) { return static_cast<unsigned char>(image[at]); };
  // The offset of the PE header, low byte first: bytes 10 01 00 give 0x110. Three bytes suffice
  // for offsets below 16 MiB.
  const std::size_t pe = byte(0x3C) | byte(0x3D) << 8 | byte(0x3E) << 16;
  // The explicit length keeps the two zero bytes, at which a plain C string would end.
  ASSERT_EQ(image.compare(pe, 4, std::string("PE\0\0", 4)), 0);
  // The machine type follows the four-byte signature: 0x64 and then 0x86 give 0x8664.
  EXPECT_EQ(byte(pe + 4) | byte(pe + 5) << 8, 0x8664) << "not an x86-64 program";
  // The manifest is stored as plain text in the program, so a search of the raw bytes finds it;
  // spacing and attribute order must match exactly.
  EXPECT_NE(image.find(R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)"),
            std::string::npos);
}

int MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count());
}

// SetUp derives the paths the tests expect; they are not handed to the installer. Install comes
// before Uninstall, which takes its command from the registry entry the installer wrote, and
// Traces is meant for after that.
class InstallerOnWine : public testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<WineSession>();
    // Wine expands the variables, so no user name is fixed here. There is no space before the
    // ampersand because echo would print it as part of the path.
    const winetest::Finished folders =
        session_->Run({"wine", "cmd", "/c", "echo %LOCALAPPDATA%& echo %APPDATA%"}, RegTimeout);
    std::istringstream lines(folders.output);
    std::string localAppData, appData;
    ASSERT_TRUE(std::getline(lines, localAppData) && std::getline(lines, appData))
        << folders.output;
    installFolder_ = localAppData + R"(\Programs\peekstrip)";
    program_ = installFolder_ + R"(\peekstrip.exe)";
    shortcut_ = appData + R"(\Microsoft\Windows\Start Menu\Programs\peekstrip.lnk)";
  }

  void Install(const std::vector<std::string>& options) {
    std::vector<std::string> command{"wine", PEEKSTRIP_INSTALLER, "/S"};
    command.insert(command.end(), options.begin(), options.end());
    const auto start = std::chrono::steady_clock::now();
    // The status is empty when the run timed out, which also differs from 0, so this catches both
    // a hang and a failure.
    ASSERT_EQ(session_->Run(command, InstallTimeout).status, 0)
        << PEEKSTRIP_INSTALLER << ", made by the cross build's package target";
    RecordProperty("install_ms", MillisecondsSince(start));
  }

  // Runs the quiet uninstall command the entry names, as the system's app list would, and
  // waits for the uninstaller, which goes on in a copy of itself, to end.
  void Uninstall() {
    const std::optional<RegistryValue> quiet =
        ReadValue(*session_, UninstallKey, "QuietUninstallString");
    ASSERT_TRUE(quiet);
    // The quoted program, then its options.
    const std::size_t close = quiet->data.find('"', 1);
    // The search starts at 1 to skip the opening quote. For "ab" /S with its quotes, close is 3:
    // the program is the 2 characters from 1, and the options start at 4. An empty value fails on
    // its first character.
    ASSERT_TRUE(quiet->data[0] == '"' && close != std::string::npos) << quiet->data;
    std::vector<std::string> command{"wine", quiet->data.substr(1, close - 1)};
    std::istringstream options(quiet->data.substr(close + 1));
    for (std::string option; options >> option;) command.push_back(option);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(session_->Run(command, InstallTimeout).status, 0);
    // Traces depends on this wait too, since it reads the registry from its files.
    ASSERT_TRUE(session_->WaitForPrograms(InstallTimeout));
    RecordProperty("uninstall_ms", MillisecondsSince(start));
  }

  // The files and folders of drive C, and the lines of the registry files, that name peekstrip.
  // The registry files are current once the prefix's programs have all ended.
  std::vector<std::string> Traces() {
    std::vector<std::string> traces;
    const fs::path driveC = session_->Prefix() / "drive_c";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(driveC)) {
      const std::string path = entry.path().string();
      // The prefix's own path is cut off first, so a peekstrip in the name of a folder above drive
      // C does not count.
      if (Lower(path.substr(driveC.string().size())).find("peekstrip") != std::string::npos)
        traces.push_back(path.substr(driveC.string().size()));
    }
    // Wine keeps the current user's keys in the first file and the machine's in the second.
    // Searching their text also finds entries no test names.
    for (const char* file : {"user.reg", "system.reg"}) {
      std::istringstream lines(winetest::FileBytes(session_->Prefix() / file));
      for (std::string line; std::getline(lines, line);) {
        if (Lower(line).find("peekstrip") != std::string::npos)
          traces.push_back(std::string(file) + ": " + line);
      }
    }
    return traces;
  }

  std::unique_ptr<WineSession> session_;
  std::string installFolder_;  // Windows paths
  std::string program_;
  std::string shortcut_;
};

TEST_F(InstallerOnWine, SilentInstallPutsTheProgramItsShortcutAndItsUninstallEntryInPlace) {
  Install({});

  const fs::path folder = session_->UnixPath(installFolder_);
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    files.push_back(entry.path().filename().string());
  // Directory order is unspecified. Capitals sort before small letters, so Uninstall.exe precedes
  // peekstrip.exe.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"LICENSE.txt", "README.txt", "Uninstall.exe",
                                             "peekstrip.exe"}));
  // Compared inside EXPECT_TRUE so that a mismatch does not print two whole program images.
  EXPECT_TRUE(winetest::ProgramImage(folder / "peekstrip.exe") == winetest::PackagedProgramImage())
      << "the installed peekstrip.exe is not the one built: make the package again";

  const std::optional<winetest::ShellLink> link =
      winetest::ReadShellLink(session_->UnixPath(shortcut_));
  ASSERT_TRUE(link) << "no shortcut " << shortcut_;
  EXPECT_EQ(link->target, program_);
  EXPECT_EQ(link->workingDirectory, installFolder_);
  EXPECT_EQ(link->iconLocation, program_);
  EXPECT_EQ(link->iconIndex, 0);

  const std::optional<RegistryKey> entry = ReadKey(*session_, UninstallKey);
  ASSERT_TRUE(entry) << "no " << UninstallKey;
  const std::string uninstaller = "\"" + installFolder_ + R"(\Uninstall.exe")";
  const RegistryKey expected{
      {"DisplayName", {"REG_SZ", "peekstrip"}},
      {"DisplayVersion", {"REG_SZ", "2.6.0.4"}},
      {"Publisher", {"REG_SZ", "The peekstrip developers"}},
      {"DisplayIcon", {"REG_SZ", program_ + ",0"}},
      {"InstallLocation", {"REG_SZ", installFolder_}},
      {"UninstallString", {"REG_SZ", uninstaller}},
      {"QuietUninstallString", {"REG_SZ", uninstaller + " /S"}},
      {"NoModify", {"REG_DWORD", "0x1"}},
      {"NoRepair", {"REG_DWORD", "0x1"}},
  };
  for (const auto& [name, value] : expected) {
    EXPECT_EQ(entry->contains(name) ? entry->at(name) : RegistryValue{}, value) << name;
  }
  // The size in KiB of what was installed.
  std::uintmax_t bytes = 0;
  for (const fs::directory_entry& file : fs::directory_iterator(folder)) bytes += file.file_size();
  ASSERT_TRUE(entry->contains("EstimatedSize"));
  EXPECT_EQ(entry->at("EstimatedSize").type, "REG_DWORD");
  // Base 16 accepts the 0x prefix: "0x1f4" is 500. For 512300 bytes the division gives 500, so 499
  // to 501 pass.
  const long estimated = std::stol(entry->at("EstimatedSize").data, nullptr, 16);
  EXPECT_LE(std::abs(estimated - static_cast<long>(bytes / 1024)), 1) << bytes << " bytes";
  // The extra one is EstimatedSize; any value not listed above makes the count too high.
  EXPECT_EQ(entry->size(), expected.size() + 1);

  // Not chosen, so not started at sign-in.
  EXPECT_FALSE(ReadValue(*session_, RunKey, "peekstrip"));

  // The program the shortcut starts: the strip, which Exit ends.
  winetest::XScreen screen(session_->Display());
  // The pointer is in place before the strip starts, and the click waits for the shown geometry,
  // so that it lands on Exit.
  screen.MovePointer(winetest::ExitX, winetest::ExitY);
  session_->StartStrip({}, link->target);
  const std::optional<Window> strip = screen.FindStrip(60s);
  ASSERT_TRUE(strip) << "no strip window on " << session_->Display();
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (screen.GeometryOf(*strip) != winetest::Shown &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  ASSERT_EQ(screen.GeometryOf(*strip), winetest::Shown);
  screen.PressButton();
  screen.ReleaseButton();
  EXPECT_EQ(session_->StripExit(10s), 0);
}

struct UninstallCase {
  const char* name;
  std::vector<std::string> options;
  bool startsAtSignIn;
  // How long Uninstall.exe stays in use once the uninstall has begun: the copy it starts does
  // the work, while the original may not have ended yet.
  std::chrono::milliseconds uninstallerInUse{0};
};

void PrintTo(const UninstallCase& c, std::ostream* out) {
  *out << c.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SilentUninstall : public InstallerOnWine,
                        public testing::WithParamInterface<UninstallCase> {};

TEST_P(SilentUninstall, LeavesNothingOfTheInstallationBehind) {
  const UninstallCase& c = GetParam();
  Install(c.options);
  // Shows that there was something to remove; otherwise an empty result at the end would prove
  // nothing.
  ASSERT_TRUE(fs::exists(session_->UnixPath(program_)));
  ASSERT_TRUE(fs::exists(session_->UnixPath(shortcut_)));
  const std::optional<RegistryValue> run = ReadValue(*session_, RunKey, "peekstrip");
  if (c.startsAtSignIn) {
    EXPECT_EQ(run, (RegistryValue{"REG_SZ", "\"" + program_ + "\""}));
  } else {
    // The message is evaluated only on failure, when run does hold a value.
    EXPECT_FALSE(run) << run->data;
  }

  // Declared outside the block so that the probe's handle lives through the uninstall. The "held"
  // answer is awaited so that the file is in use before the uninstaller starts.
  std::unique_ptr<winetest::Process> holder;
  if (c.uninstallerInUse > 0ms) {
    holder = session_->StartProbe(
        {"hold", installFolder_ + R"(\Uninstall.exe)", std::to_string(c.uninstallerInUse.count())});
    ASSERT_EQ(holder->Ask("", RegTimeout), "held\n");
  }
  Uninstall();
  // Read straight after Uninstall's wait, before the queries below start programs in the prefix
  // again.
  EXPECT_EQ(Traces(), std::vector<std::string>{});
  EXPECT_FALSE(ReadKey(*session_, UninstallKey));
  EXPECT_FALSE(ReadValue(*session_, RunKey, "peekstrip"));
}

INSTANTIATE_TEST_SUITE_P(Choices, SilentUninstall,
                         testing::Values(UninstallCase{"Plain", {}, false},
                                         UninstallCase{"StartAtSignIn", {"/RUNATSIGNIN"}, true},
                                         UninstallCase{
                                             "UninstallerStillEnding", {}, false, 5000ms}),
                         [](const testing::TestParamInfo<UninstallCase>& param) {
                           // This becomes part of the test's name, so each case needs a unique one
                           // without spaces.
                           return std::string(param.param.name);
                         });

}  // namespace
