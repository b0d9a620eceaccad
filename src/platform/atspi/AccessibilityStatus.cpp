#include "platform/atspi/AccessibilityStatus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace atspi {

namespace {

constexpr const char* kService = "org.a11y.Bus";
constexpr const char* kPath = "/org/a11y/bus";
constexpr const char* kStatus = "org.a11y.Status";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

// The session bus as its clients find it: the address the session exports, or the user's bus
// socket. Never libdbus's own fallback, which would start a bus of its own on X11.
std::string SessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr) return {};
  const std::string socket = std::string(runtime) + "/bus";
  struct stat found {};
  if (stat(socket.c_str(), &found) != 0 || !S_ISSOCK(found.st_mode)) return {};
  return "unix:path=" + socket;
}

}  // namespace

AccessibilityStatus::~AccessibilityStatus() {
  Forget();
}

void AccessibilityStatus::Forget() {
  if (connection_ == nullptr) return;
  dbus_connection_close(connection_);
  dbus_connection_unref(connection_);
  connection_ = nullptr;
  enabled_ = screenReader_ = false;
  busAddress_.clear();
}

void AccessibilityStatus::Start() {
  const std::string address = SessionBusAddress();
  if (address.empty()) return;
  DBusError error;
  dbus_error_init(&error);
  connection_ = dbus_connection_open_private(address.c_str(), &error);
  if (connection_ != nullptr && !dbus_bus_register(connection_, &error)) {
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
    connection_ = nullptr;
  }
  dbus_error_free(&error);
  if (connection_ == nullptr) return;
  dbus_connection_set_exit_on_disconnect(connection_, FALSE);
  // Without an error to fill in, adding a match sends it and waits for nothing.
  dbus_bus_add_match(connection_,
                     "type='signal',sender='org.a11y.Bus',path='/org/a11y/bus',"
                     "interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
                     "arg0='org.a11y.Status'",
                     nullptr);
  // The service may start, stop or start again later in the session.
  dbus_bus_add_match(connection_,
                     "type='signal',sender='org.freedesktop.DBus',"
                     "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
                     "arg0='org.a11y.Bus'",
                     nullptr);
  Ask(kProperties, "GetAll", kStatus, statusAsked_);
}

int AccessibilityStatus::Fd() const {
  int fd = -1;
  if (connection_ == nullptr || !dbus_connection_get_unix_fd(connection_, &fd)) return -1;
  return fd;
}

bool AccessibilityStatus::Pending() const {
  return connection_ != nullptr &&
         dbus_connection_get_dispatch_status(connection_) == DBUS_DISPATCH_DATA_REMAINS;
}

void AccessibilityStatus::Ask(const char* interface, const char* member, const char* argument,
                              dbus_uint32_t& serial) {
  DBusMessage* question = dbus_message_new_method_call(kService, kPath, interface, member);
  if (question == nullptr) return;
  // A desktop whose service is not running has no assistive technology in use: asking must not
  // start it.
  dbus_message_set_auto_start(question, FALSE);
  if (argument != nullptr) {
    dbus_message_append_args(question, DBUS_TYPE_STRING, &argument, DBUS_TYPE_INVALID);
  }
  dbus_connection_send(connection_, question, &serial);
  dbus_message_unref(question);
  dbus_connection_flush(connection_);
}

bool AccessibilityStatus::Dispatch() {
  if (connection_ == nullptr || !readable_) return false;
  readable_ = false;
  const bool wanted = Wanted();
  const std::string address = busAddress_;
  dbus_connection_read_write(connection_, 0);
  while (DBusMessage* message = dbus_connection_pop_message(connection_)) {
    Handle(message);
    dbus_message_unref(message);
  }
  if (!dbus_connection_get_is_connected(connection_)) Forget();
  return Wanted() != wanted || busAddress_ != address;
}

void AccessibilityStatus::Handle(DBusMessage* message) {
  DBusMessageIter arguments;
  const bool hasArguments = dbus_message_iter_init(message, &arguments) != 0;
  const int type = dbus_message_get_type(message);
  const dbus_uint32_t answers = dbus_message_get_reply_serial(message);
  if (answers != 0 && answers == statusAsked_) {
    statusAsked_ = 0;
    enabled_ = screenReader_ = false;
    if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN && hasArguments) TakeProperties(arguments);
  } else if (answers != 0 && answers == addressAsked_) {
    addressAsked_ = 0;
    const char* address = nullptr;
    if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN && hasArguments &&
        dbus_message_iter_get_arg_type(&arguments) == DBUS_TYPE_STRING) {
      dbus_message_iter_get_basic(&arguments, &address);
    }
    busAddress_ = address != nullptr ? address : "";
  } else if (dbus_message_is_signal(message, kProperties, "PropertiesChanged") && hasArguments) {
    // The interface's name, then what changed.
    if (dbus_message_iter_next(&arguments)) TakeProperties(arguments);
  } else if (dbus_message_is_signal(message, "org.freedesktop.DBus", "NameOwnerChanged")) {
    const char* name = nullptr;
    const char* before = nullptr;
    const char* after = nullptr;
    if (!dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &before,
                               DBUS_TYPE_STRING, &after, DBUS_TYPE_INVALID)) {
      return;
    }
    enabled_ = screenReader_ = false;
    busAddress_.clear();
    if (after[0] != '\0') Ask(kProperties, "GetAll", kStatus, statusAsked_);
    return;
  }
  if ((enabled_ || screenReader_) && busAddress_.empty() && addressAsked_ == 0) {
    Ask(kService, "GetAddress", nullptr, addressAsked_);
  }
}

void AccessibilityStatus::TakeProperties(DBusMessageIter& dictionary) {
  if (dbus_message_iter_get_arg_type(&dictionary) != DBUS_TYPE_ARRAY) return;
  DBusMessageIter entries;
  dbus_message_iter_recurse(&dictionary, &entries);
  for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
       dbus_message_iter_next(&entries)) {
    DBusMessageIter entry;
    dbus_message_iter_recurse(&entries, &entry);
    const char* name = nullptr;
    dbus_message_iter_get_basic(&entry, &name);
    if (!dbus_message_iter_next(&entry)) continue;
    DBusMessageIter variant;
    dbus_message_iter_recurse(&entry, &variant);
    if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_BOOLEAN) continue;
    dbus_bool_t value = FALSE;
    dbus_message_iter_get_basic(&variant, &value);
    if (std::strcmp(name, "IsEnabled") == 0) enabled_ = value != 0;
    if (std::strcmp(name, "ScreenReaderEnabled") == 0) screenReader_ = value != 0;
  }
}

}  // namespace atspi
