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

  // Starts peekstrip.exe; `launcher` goes before the wine command (faketime and its options,
  // say).
  void StartStrip(const std::vector<std::string>& launcher = {});
  // The strip's exit status once it has ended, waiting up to `timeout`.
  std::optional<int> StripExit(std::chrono::milliseconds timeout);

  // Runs the test helper peekprobe.exe to its end on the same prefix and display; its output.
  std::string Probe(const std::vector<std::string>& arguments, const std::string& input = "");

 private:
  // A new prefix, made ready by wineboot.
  void MakePrefix();
  void TearDown();
  std::vector<std::string> WineEnvironment() const;

  std::vector<std::string> extraEnvironment_;
  std::unique_ptr<Process> xServer_;
  std::string display_;
  std::filesystem::path prefix_;
  std::unique_ptr<Process> strip_;
};

}  // namespace winetest
