#pragma once

#include <dbus/dbus.h>

#include <functional>
#include <string>

#include "platform/atspi/BusConnection.h"

namespace atspi {

// Whether assistive technology is in use, as the session's accessibility service says
// (org.a11y.Status's IsEnabled or ScreenReaderEnabled), and the address of the accessibility bus
// it names, followed over one connection to the session bus that is idle until either changes.
// Nothing here waits for the service or the bus: the answers arrive like any event, and asking
// never starts the service.
class AccessibilityStatus {
 public:
  // `changed` is told whenever Wanted or BusAddress may have changed.
  explicit AccessibilityStatus(std::function<void()> changed) : changed_(std::move(changed)) {}

  // Joins the session bus at `address`, listens and asks. The bus served is `override` where it
  // is not empty, else the one the service names. False when the bus cannot be reached.
  bool Start(const std::string& address, const std::string& override);
  // The session bus connection, a source of the program's wait.
  posix::PollSource& Source() { return session_; }

  // Assistive technology is in use and the accessibility bus is known.
  bool Wanted() const { return (enabled_ || screenReader_) && !busAddress_.empty(); }
  const std::string& BusAddress() const { return busAddress_; }

 private:
  // Asks the service for its status, after any answer still awaited, which the new one
  // replaces.
  void AskStatus();
  void AskAddress();
  void Signalled(DBusMessage* message);
  // A dictionary of org.a11y.Status's properties: those it holds are taken.
  void TakeProperties(DBusMessageIter& dictionary);
  // After the status changed: the address it needs is taken or asked for, and the change told.
  void Follow();
  void Forget();

  std::function<void()> changed_;
  BusConnection session_;
  std::string override_;
  // Which answers the watch still heeds: each question asked anew makes older answers stale.
  unsigned statusAsked_ = 0;
  unsigned addressAsked_ = 0;
  bool addressAwaited_ = false;
  bool enabled_ = false;
  bool screenReader_ = false;
  std::string busAddress_;
};

}  // namespace atspi
