#include "platform/atspi/BusConnection.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/posix/PollDriver.h"

namespace atspi {

namespace {

// What a question sent waits with: the answer's handler, and its connection to forget it in.
struct Waiting {
  std::vector<DBusPendingCall*>* pending;
  BusConnection::Handler reply;
};

void Answered(DBusPendingCall* call, void* data) {
  auto* waiting = static_cast<Waiting*>(data);
  std::erase(*waiting->pending, call);
  DBusMessage* reply = dbus_pending_call_steal_reply(call);
  // The connection keeps the call alive until this returns.
  dbus_pending_call_unref(call);
  if (reply == nullptr) return;
  const BusConnection::Handler handler = waiting->reply;
  handler(reply);
  dbus_message_unref(reply);
}

void Forget(void* data) {
  delete static_cast<Waiting*>(data);
}

}  // namespace

bool IsLocalAddress(const std::string& address) {
  DBusAddressEntry** entries = nullptr;
  int count = 0;
  DBusError error;
  dbus_error_init(&error);
  if (!dbus_parse_address(address.c_str(), &entries, &count, &error)) {
    dbus_error_free(&error);
    return false;
  }
  bool local = count > 0;
  for (int i = 0; i < count; ++i) {
    local = local && std::strcmp(dbus_address_entry_get_method(entries[i]), "unix") == 0;
  }
  dbus_address_entries_free(entries);
  return local;
}

BusConnection::~BusConnection() {
  Close();
}

bool BusConnection::Open(const std::string& address, std::function<void()> joined,
                         std::function<void()> lost) {
  Close();
  if (!IsLocalAddress(address)) return false;
  DBusError error;
  dbus_error_init(&error);
  // A local socket's connect returns at once, whether or not its bus answers: the kernel queues
  // the connection for the bus to accept.
  connection_ = dbus_connection_open_private(address.c_str(), &error);
  dbus_error_free(&error);
  if (connection_ == nullptr) return false;
  dbus_connection_set_exit_on_disconnect(connection_, FALSE);
  dbus_connection_set_watch_functions(connection_, AddWatch, RemoveWatch, nullptr, this, nullptr);
  dbus_connection_set_timeout_functions(connection_, AddTimeout, RemoveTimeout, ToggleTimeout, this,
                                        nullptr);
  dbus_connection_add_filter(connection_, Filter, this, nullptr);
  lost_ = std::move(lost);
  // The Hello goes out first, as a bus requires, and the questions sent before its answer
  // follow it.
  DBusMessage* hello =
      dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello");
  const bool sent =
      hello != nullptr && Call(hello, [this, joined](DBusMessage* reply) {
        const char* name = nullptr;
        if (!dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID)) {
          // Refused by the bus: as good as lost, told once the dispatch is over.
          refused_ = true;
          return;
        }
        dbus_bus_set_unique_name(connection_, name);
        joined_ = true;
        if (joined) joined();
      });
  if (hello != nullptr) dbus_message_unref(hello);
  if (!sent) Close();
  return sent;
}

void BusConnection::Close() {
  if (connection_ == nullptr) return;
  for (DBusPendingCall* call : std::exchange(pending_, {})) {
    dbus_pending_call_cancel(call);
    dbus_pending_call_unref(call);
  }
  dbus_connection_remove_filter(connection_, Filter, this);
  dbus_connection_close(connection_);
  dbus_connection_set_watch_functions(connection_, nullptr, nullptr, nullptr, nullptr, nullptr);
  dbus_connection_set_timeout_functions(connection_, nullptr, nullptr, nullptr, nullptr, nullptr);
  dbus_connection_unref(connection_);
  connection_ = nullptr;
  joined_ = refused_ = false;
  lost_ = nullptr;
  watches_.clear();
  timers_.clear();
  polledWatches_.clear();
}

bool BusConnection::Refused() const {
  return connection_ == nullptr || dbus_connection_get_outgoing_size(connection_) > kOutgoingCap;
}

bool BusConnection::Call(DBusMessage* message, Handler reply) {
  if (Refused()) return false;
  DBusPendingCall* call = nullptr;
  // No time limit: a bus that stops answers when it runs again, and until then nothing here
  // waits for it.
  if (!dbus_connection_send_with_reply(connection_, message, &call, DBUS_TIMEOUT_INFINITE) ||
      call == nullptr) {
    return false;
  }
  pending_.push_back(call);
  dbus_pending_call_set_notify(call, Answered, new Waiting{&pending_, std::move(reply)}, Forget);
  return true;
}

bool BusConnection::Send(DBusMessage* message) {
  if (Refused()) return false;
  dbus_message_set_no_reply(message, TRUE);
  return dbus_connection_send(connection_, message, nullptr) != 0;
}

int BusConnection::Prepare(std::vector<pollfd>& watched) {
  polledWatches_.clear();
  if (connection_ == nullptr) return -1;
  for (DBusWatch* watch : watches_) {
    if (!dbus_watch_get_enabled(watch)) continue;
    const unsigned flags = dbus_watch_get_flags(watch);
    short events = 0;
    if ((flags & DBUS_WATCH_READABLE) != 0) events |= POLLIN;
    if ((flags & DBUS_WATCH_WRITABLE) != 0) events |= POLLOUT;
    watched.push_back({dbus_watch_get_unix_fd(watch), events, 0});
    polledWatches_.push_back(watch);
  }
  // Messages read while something was sent wait to be handled: no poll() tells of them.
  if (dbus_connection_get_dispatch_status(connection_) == DBUS_DISPATCH_DATA_REMAINS) return 0;
  int within = -1;
  const toolkit::Deadline now = toolkit::MonotonicClock::now();
  for (const Timer& timer : timers_) {
    if (!dbus_timeout_get_enabled(timer.timeout)) continue;
    const int due = posix::MillisecondsUntil(timer.due, now);
    within = within < 0 ? due : std::min(within, due);
  }
  return within;
}

bool BusConnection::Check(std::span<const pollfd> polled) {
  revents_.assign(polledWatches_.size(), 0);
  bool ready = false;
  for (std::size_t i = 0; i < revents_.size() && i < polled.size(); ++i) {
    revents_[i] = polled[i].revents;
    ready = ready || revents_[i] != 0;
  }
  if (connection_ == nullptr) return false;
  const toolkit::Deadline now = toolkit::MonotonicClock::now();
  for (const Timer& timer : timers_) {
    ready = ready || (dbus_timeout_get_enabled(timer.timeout) && timer.due <= now);
  }
  return ready || dbus_connection_get_dispatch_status(connection_) == DBUS_DISPATCH_DATA_REMAINS;
}

void BusConnection::Run(toolkit::DriverEvents&) {
  if (connection_ == nullptr) return;
  DBusConnection* connection = connection_;
  // Held through the handlers, any of which may close it.
  dbus_connection_ref(connection);
  for (std::size_t i = 0; i < revents_.size() && connection_ == connection; ++i) {
    DBusWatch* watch = polledWatches_[i];
    if (revents_[i] == 0 || watch == nullptr) continue;
    unsigned flags = 0;
    if ((revents_[i] & POLLIN) != 0) flags |= DBUS_WATCH_READABLE;
    if ((revents_[i] & POLLOUT) != 0) flags |= DBUS_WATCH_WRITABLE;
    if ((revents_[i] & POLLERR) != 0) flags |= DBUS_WATCH_ERROR;
    if ((revents_[i] & POLLHUP) != 0) flags |= DBUS_WATCH_HANGUP;
    dbus_watch_handle(watch, flags);
  }
  revents_.clear();
  const toolkit::Deadline now = toolkit::MonotonicClock::now();
  std::vector<DBusTimeout*> due;
  for (Timer& timer : timers_) {
    if (!dbus_timeout_get_enabled(timer.timeout) || timer.due > now) continue;
    timer.due = now + std::chrono::milliseconds(dbus_timeout_get_interval(timer.timeout));
    due.push_back(timer.timeout);
  }
  for (DBusTimeout* timeout : due) {
    const bool still = std::any_of(timers_.begin(), timers_.end(), [timeout](const Timer& timer) {
      return timer.timeout == timeout;
    });
    if (connection_ == connection && still) dbus_timeout_handle(timeout);
  }
  while (connection_ == connection &&
         dbus_connection_dispatch(connection) == DBUS_DISPATCH_DATA_REMAINS) {
  }
  const bool lost =
      connection_ == connection && (refused_ || !dbus_connection_get_is_connected(connection));
  dbus_connection_unref(connection);
  if (!lost) return;
  const std::function<void()> told = lost_;
  Close();
  if (told) told();
}

dbus_bool_t BusConnection::AddWatch(DBusWatch* watch, void* self) {
  static_cast<BusConnection*>(self)->watches_.push_back(watch);
  return TRUE;
}

void BusConnection::RemoveWatch(DBusWatch* watch, void* self) {
  auto* bus = static_cast<BusConnection*>(self);
  std::erase(bus->watches_, watch);
  std::replace(bus->polledWatches_.begin(), bus->polledWatches_.end(), watch,
               static_cast<DBusWatch*>(nullptr));
}

dbus_bool_t BusConnection::AddTimeout(DBusTimeout* timeout, void* self) {
  static_cast<BusConnection*>(self)->timers_.push_back(
      {timeout, toolkit::MonotonicClock::now() +
                    std::chrono::milliseconds(dbus_timeout_get_interval(timeout))});
  return TRUE;
}

void BusConnection::RemoveTimeout(DBusTimeout* timeout, void* self) {
  std::erase_if(static_cast<BusConnection*>(self)->timers_,
                [timeout](const Timer& timer) { return timer.timeout == timeout; });
}

void BusConnection::ToggleTimeout(DBusTimeout* timeout, void* self) {
  // Enabled again, it counts its interval afresh.
  for (Timer& timer : static_cast<BusConnection*>(self)->timers_) {
    if (timer.timeout != timeout) continue;
    timer.due = toolkit::MonotonicClock::now() +
                std::chrono::milliseconds(dbus_timeout_get_interval(timeout));
  }
}

DBusHandlerResult BusConnection::Filter(DBusConnection*, DBusMessage* message, void* self) {
  auto* bus = static_cast<BusConnection*>(self);
  if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_SIGNAL && bus->signal_) {
    bus->signal_(message);
  }
  return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

}  // namespace atspi
