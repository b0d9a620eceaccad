#pragma once

// Before Xlib, whose macros (None, Bool) would rename some of its words.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Screenshot.h"
#include "VirtualPointer.h"
#include "desktop/ChildProcess.h"
#include "desktop/ClientEnvironment.h"
#include "desktop/Polling.h"

namespace wayland {

using desktop::ChildProcess;
using desktop::Seconds;

// Where `program` is on the PATH; empty when it is not.
std::filesystem::path ProgramPath(const std::string& program);
// Whether `program` is on the PATH.
bool Installed(const std::string& program);
// Why a test cannot run: the first of `programs` that is not on the PATH, or nothing.
std::optional<std::string> MissingProgram(std::initializer_list<const char*> programs);

// A headless Wayland compositor of the test's own, with one output, its Xwayland, programs
// started on it and a pointer moved through it as a real device would be. Everything it starts
// it stops again by process id; its files live in a directory of its own.
class Compositor {
 public:
  virtual ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The X display of the compositor's Xwayland, started on first use where it starts lazily.
  virtual const std::string& XDisplayName() = 0;
  // The test's own connection to Xwayland.
  Display* X();
  // Starts a program as the test's user with what a client of this desktop needs in its
  // environment (desktop::ClientEnvironment, the compositor's sockets, and DISPLAY once Xwayland
  // runs), plus `environment`; its output goes to a file named after argv[0].
  std::unique_ptr<ChildProcess> Launch(const std::vector<std::string>& argv,
                                       const ChildProcess::Environment& environment = {});
  std::string OutputOf(const std::string& path) const;
  // The sans-serif of the programs started from now on; DejaVu Sans until a test says otherwise.
  void UseFont(const std::string& family);
  // The pointer, created on first use.
  VirtualPointer& Pointer();
  // What the output shows of `area`, given in the compositor's layout (logical pixels), in the
  // output's own pixels: at scale 2 each pixel of the area is four of the shot. Raises
  // std::runtime_error where the compositor takes no screenshots.
  virtual Screenshot Capture(const desktop::Box& area);

 protected:
  // Makes the directory; `name` names it.
  Compositor(const std::string& name, int width, int height);
  // What Launch adds to a program's environment.
  virtual ChildProcess::Environment ClientEnvironment() const = 0;
  virtual std::unique_ptr<VirtualPointer> MakePointer() = 0;
  // Ends the pointer and the test's connection: the compositor's destructor calls it first.
  void Disconnect();

  const std::filesystem::path& Directory() const { return directory_; }
  std::filesystem::path FontConfig() const { return directory_ / "fonts.conf"; }
  std::string Log(const std::string& name) const { return (directory_ / (name + ".log")).string(); }

 private:
  int width_;
  int height_;
  std::filesystem::path directory_;
  Display* display_ = nullptr;
  std::unique_ptr<VirtualPointer> pointer_;
};

// The text of a file; empty when there is none.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace wayland
