#pragma once

#include <glib.h>
#include <poll.h>

#include <span>
#include <vector>

namespace atspi {

// GLib's default main context run from the program's own loop, as GLib lets a foreign loop:
// its descriptors join that loop's poll() and its next timeout the loop's deadline; what they
// wake is dispatched with the platform's events.
class MainContextPoll {
 public:
  MainContextPoll() = default;
  ~MainContextPoll() { Stop(); }
  MainContextPoll(const MainContextPoll&) = delete;
  MainContextPoll& operator=(const MainContextPoll&) = delete;

  // Takes the context for this thread; until Stop, Prepare adds it to every wait.
  void Start();
  void Stop();
  bool Running() const { return running_; }

  // Appends the context's descriptors to `sources`; the milliseconds its next timeout is due
  // in, 0 when something is ready already, -1 when none is.
  int Prepare(std::vector<pollfd>& sources);
  // What poll() said of the descriptors Prepare added, in their order: whether something is
  // ready.
  bool Check(std::span<const pollfd> polled);
  // Runs what Check found ready.
  void Dispatch();

 private:
  bool running_ = false;
  bool prepared_ = false;
  bool ready_ = false;
  gint priority_ = 0;
  std::vector<GPollFD> fds_;
};

}  // namespace atspi
