#include "platform/atspi/AccessibilityStatus.h"

#include <cstring>

namespace atspi {

namespace {

constexpr const char* kService = "org.a11y.Bus";
constexpr const char* kPath = "/org/a11y/bus";
constexpr const char* kStatus = "org.a11y.Status";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

// A question to the service. A desktop whose service is not running has no assistive
// technology in use: asking must not start it.
DBusMessage* Question(const char* interface, const char* member, const char* argument) {
  DBusMessage* question = dbus_message_new_method_call(kService, kPath, interface, member);
  if (question == nullptr) return nullptr;
  dbus_message_set_auto_start(question, FALSE);
  if (argument != nullptr) {
    dbus_message_append_args(question, DBUS_TYPE_STRING, &argument, DBUS_TYPE_INVALID);
  }
  return question;
}

void AddMatch(BusConnection& bus, const char* rule) {
  DBusMessage* add = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                  DBUS_INTERFACE_DBUS, "AddMatch");
  if (add == nullptr) return;
  dbus_message_append_args(add, DBUS_TYPE_STRING, &rule, DBUS_TYPE_INVALID);
  bus.Send(add);
  dbus_message_unref(add);
}

}  // namespace

bool AccessibilityStatus::Start(const std::string& address, const std::string& override) {
  override_ = override;
  if (!session_.Open(address, nullptr, [this] { Forget(); })) return false;
  session_.OnSignal([this](DBusMessage* message) { Signalled(message); });
  // Sent behind the Hello, without waiting for its answer.
  AddMatch(session_,
           "type='signal',sender='org.a11y.Bus',path='/org/a11y/bus',"
           "interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
           "arg0='org.a11y.Status'");
  // The service may start, stop or start again later in the session.
  AddMatch(session_,
           "type='signal',sender='org.freedesktop.DBus',"
           "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
           "arg0='org.a11y.Bus'");
  AskStatus();
  return true;
}

void AccessibilityStatus::Forget() {
  const bool wanted = Wanted();
  enabled_ = screenReader_ = addressAwaited_ = false;
  busAddress_.clear();
  if (wanted) changed_();
}

void AccessibilityStatus::AskStatus() {
  DBusMessage* question = Question(kProperties, "GetAll", kStatus);
  if (question == nullptr) return;
  const unsigned asked = ++statusAsked_;
  session_.Call(question, [this, asked](DBusMessage* reply) {
    if (asked != statusAsked_) return;
    enabled_ = screenReader_ = false;
    DBusMessageIter arguments;
    if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
        dbus_message_iter_init(reply, &arguments)) {
      TakeProperties(arguments);
    }
    Follow();
  });
  dbus_message_unref(question);
}

void AccessibilityStatus::AskAddress() {
  DBusMessage* question = Question(kService, "GetAddress", nullptr);
  if (question == nullptr) return;
  const unsigned asked = ++addressAsked_;
  addressAwaited_ = session_.Call(question, [this, asked](DBusMessage* reply) {
    if (asked != addressAsked_) return;
    addressAwaited_ = false;
    const char* address = nullptr;
    if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
        dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID)) {
      busAddress_ = address;
    }
    changed_();
  });
  dbus_message_unref(question);
}

void AccessibilityStatus::Follow() {
  if ((enabled_ || screenReader_) && busAddress_.empty()) {
    if (!override_.empty()) {
      busAddress_ = override_;
    } else if (!addressAwaited_) {
      AskAddress();
    }
  }
  changed_();
}

void AccessibilityStatus::Signalled(DBusMessage* message) {
  if (dbus_message_is_signal(message, kProperties, "PropertiesChanged")) {
    DBusMessageIter arguments;
    // The interface's name, then what changed.
    if (!dbus_message_iter_init(message, &arguments) || !dbus_message_iter_next(&arguments)) {
      return;
    }
    TakeProperties(arguments);
    Follow();
    return;
  }
  if (!dbus_message_is_signal(message, DBUS_INTERFACE_DBUS, "NameOwnerChanged")) return;
  const char* name = nullptr;
  const char* before = nullptr;
  const char* after = nullptr;
  if (!dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &before,
                             DBUS_TYPE_STRING, &after, DBUS_TYPE_INVALID) ||
      std::strcmp(name, kService) != 0) {
    return;
  }
  // Gone or come anew: what it said before, its bus's address too, no longer holds. Answers to
  // what was asked of the one before are stale.
  ++statusAsked_;
  ++addressAsked_;
  Forget();
  if (after[0] != '\0') AskStatus();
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
