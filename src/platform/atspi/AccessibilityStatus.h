#pragma once

#include <dbus/dbus.h>

#include <string>

namespace atspi {

// Whether assistive technology is in use, as the session's accessibility service says
// (org.a11y.Status's IsEnabled or ScreenReaderEnabled), and the address of the accessibility bus
// it names, followed over one connection to the session bus that is idle until either changes.
// Nothing here waits for the service: the questions' answers arrive like any event, and asking
// never starts it.
class AccessibilityStatus {
 public:
  AccessibilityStatus() = default;
  ~AccessibilityStatus();
  AccessibilityStatus(const AccessibilityStatus&) = delete;
  AccessibilityStatus& operator=(const AccessibilityStatus&) = delete;

  // Connects to the session bus, asks and listens; without a session bus nothing follows.
  void Start();
  // The connection's descriptor for poll(), or -1 without one.
  int Fd() const;
  // The descriptor was readable or hung up.
  void Readable() { readable_ = true; }
  // Messages were read while a question was sent, and wait to be handled: no poll() tells of
  // them.
  bool Pending() const;
  // Takes in and handles what arrived; whether Wanted or BusAddress may have changed.
  bool Dispatch();

  // Assistive technology is in use and the accessibility bus is known.
  bool Wanted() const { return (enabled_ || screenReader_) && !busAddress_.empty(); }
  const std::string& BusAddress() const { return busAddress_; }

 private:
  void Ask(const char* interface, const char* member, const char* argument, dbus_uint32_t& serial);
  void Handle(DBusMessage* message);
  // A dictionary of org.a11y.Status's properties: those it holds are taken.
  void TakeProperties(DBusMessageIter& dictionary);
  void Forget();

  DBusConnection* connection_ = nullptr;
  bool readable_ = false;
  dbus_uint32_t statusAsked_ = 0;  // the serial of the question whose answer is awaited
  dbus_uint32_t addressAsked_ = 0;
  bool enabled_ = false;
  bool screenReader_ = false;
  std::string busAddress_;
};

}  // namespace atspi
