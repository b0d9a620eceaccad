#pragma once

#include <dbus/dbus.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/posix/PollSource.h"

namespace atspi {

// How much may wait to go out to a bus that takes in nothing, in bytes: a few dozen of the
// program's questions or events. More would only grow the queue while the bus has stopped.
constexpr long kOutgoingCap = 64 * 1024;

// Whether an address names only local sockets (unix:), the only ones the program opens: a tcp:
// address would be a connect that can block, and autolaunch: or unixexec: start a program.
bool IsLocalAddress(const std::string& address);

// One private connection to a message bus, driven by the program's own wait and never waited
// for: its socket's watches and libdbus's timeouts become the source's descriptors and
// deadline, the bus's Hello and every question go out with their answer left pending, and what
// arrives is dispatched when the wait finds it. A bus that stops answering costs its answers,
// and no call here blocks the thread. While the bus takes in nothing, what may wait to go out
// is capped: a message beyond that is refused.
class BusConnection final : public posix::PollSource {
 public:
  using Handler = std::function<void(DBusMessage* message)>;

  BusConnection() = default;
  ~BusConnection();
  BusConnection(const BusConnection&) = delete;
  BusConnection& operator=(const BusConnection&) = delete;

  // Connects to `address` (local sockets only) and says Hello; `joined` is called once the bus
  // has answered it, `lost` once the connection is gone (not after Close). False, and nothing
  // follows, when the address is refused or the socket cannot be reached.
  bool Open(const std::string& address, std::function<void()> joined, std::function<void()> lost);
  // Drops the connection and what waits to go out; no handler is called after.
  void Close();
  bool IsOpen() const { return connection_ != nullptr; }
  // The bus has answered the Hello.
  bool Joined() const { return joined_; }

  // Sends `message`; `reply` is given its answer or the error the bus makes of none, unless
  // the connection closes first. False when refused (closed, or too much waits to go out).
  bool Call(DBusMessage* message, Handler reply);
  // Sends `message`, which needs no answer.
  bool Send(DBusMessage* message);
  // The signals that arrive, after the match rules sent ask for them.
  void OnSignal(Handler signal) { signal_ = std::move(signal); }
  // libdbus's connection itself, null while closed. A call of libdbus that reads from it (one
  // that waits, in a library or a test) leaves what it read queued, for the next wait to handle
  // without poll() telling of it.
  DBusConnection* Native() const { return connection_; }

  int Prepare(std::vector<pollfd>& watched) override;
  bool Check(std::span<const pollfd> polled) override;
  void Run(toolkit::DriverEvents& events) override;

 private:
  struct Timer {
    DBusTimeout* timeout;
    toolkit::Deadline due;
  };
  static dbus_bool_t AddWatch(DBusWatch* watch, void* self);
  static void RemoveWatch(DBusWatch* watch, void* self);
  static dbus_bool_t AddTimeout(DBusTimeout* timeout, void* self);
  static void RemoveTimeout(DBusTimeout* timeout, void* self);
  static void ToggleTimeout(DBusTimeout* timeout, void* self);
  static DBusHandlerResult Filter(DBusConnection* connection, DBusMessage* message, void* self);
  bool Refused() const;

  DBusConnection* connection_ = nullptr;
  bool joined_ = false;
  bool refused_ = false;                   // the bus answered the Hello with an error
  std::vector<DBusPendingCall*> pending_;  // the questions whose answers are awaited
  std::function<void()> lost_;
  Handler signal_;
  std::vector<DBusWatch*> watches_;
  std::vector<Timer> timers_;
  // The watches whose descriptors the last Prepare added, and what poll() said of each.
  std::vector<DBusWatch*> polledWatches_;
  std::vector<short> revents_;
};

}  // namespace atspi
