#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Process.h"

namespace winetest {

// A private 1024x768x24 X server and a fresh Wine prefix of its own, made ready (wineboot) on
// it, for one test. Everything it started is stopped by process id, the prefix's wineserver
// with `wineserver -k`, and the prefix is removed when the session goes.
class WineSession {
 public:
  // `environment` ("NAME=value") is added to that of every Wine program the session runs.
  explicit WineSession(const std::vector<std::string>& environment = {});
  ~WineSession();
  WineSession(const WineSession&) = delete;
  WineSession& operator=(const WineSession&) = delete;

  // ":N", for Xlib.
  const std::string& Display() const { return display_; }
  // The prefix's folder, which holds its drive C and its registry files.
  const std::filesystem::path& Prefix() const { return prefix_; }

  // Starts peekstrip.exe, the one built or `program` (a Windows path); `launcher` goes before
  // the wine command (faketime and its options, say).
  void StartStrip(const std::vector<std::string>& launcher = {},
                  const std::string& program = PEEKSTRIP_EXE);
  // The strip's exit status once it has ended, waiting up to `timeout`.
  std::optional<int> StripExit(std::chrono::milliseconds timeout);

  // Runs the test helper peekprobe.exe to its end on the same prefix and display; its output.
  std::string Probe(const std::vector<std::string>& arguments, const std::string& input = "");
  // Starts peekprobe.exe on the same prefix and display in a dialogue (Process::Ask), for a
  // helper that stays connected between questions.
  std::unique_ptr<Process> StartProbe(const std::vector<std::string>& arguments);

  // Runs `command` (wine and its arguments, or another of Wine's tools) on the session's prefix
  // and display, for at most `timeout`.
  Finished Run(const std::vector<std::string>& command, std::chrono::milliseconds timeout);
  // Waits until every program on the prefix has ended, those that others started too (an
  // uninstaller goes on in a copy of itself), up to `timeout`; whether they did.
  bool WaitForPrograms(std::chrono::milliseconds timeout);
  // Where a Windows path of the prefix is on this machine.
  std::filesystem::path UnixPath(const std::string& windowsPath);

 private:
  // A new prefix, made ready by wineboot.
  void MakePrefix();
  void TearDown();
  std::vector<std::string> WineEnvironment() const;
  static std::vector<std::string> ProbeCommand(const std::vector<std::string>& arguments);

  std::vector<std::string> extraEnvironment_;
  std::unique_ptr<Process> xServer_;
  std::string display_;
  std::filesystem::path prefix_;
  std::unique_ptr<Process> strip_;
};

}  // namespace winetest
