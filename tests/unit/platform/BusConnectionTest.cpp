// The program's connections to a message bus, driven by its own wait: which addresses it opens
// at all, and that what libdbus has read already is handled without poll() telling of it. The
// bus is a peer of the test's own on a private socket, served from the same wait.
#include "platform/atspi/BusConnection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/posix/PollDriver.h"
#include "unit/platform/NoDriverEvents.h"

namespace {

using std::chrono::milliseconds;

TEST(IsLocalAddress, OpensOnlyLocalSockets) {
  const struct {
    const char* address;
    bool local;
  } cases[] = {{"unix:path=/run/user/1000/bus", true},
               {"unix:abstract=dbus-test,guid=0123456789abcdef0123456789abcdef", true},
               {"unix:path=/run/user/1000/bus;unix:abstract=x", true},
               // A connect that can block, and addresses that start a program.
               {"tcp:host=localhost,port=4000", false},
               {"unix:path=/run/user/1000/bus;tcp:host=localhost,port=4000", false},
               {"autolaunch:", false},
               {"unixexec:path=/bin/true", false},
               {"", false},
               {"no address", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(atspi::IsLocalAddress(c.address), c.local) << c.address;
  }
}

// The bus's side: a libdbus server on a socket of its own that takes one connection and keeps
// the method calls it receives, answering only when told.
class PeerBus final : public posix::PollSource {
 public:
  PeerBus() {
    DBusError error;
    dbus_error_init(&error);
    server_ = dbus_server_listen(("unix:tmpdir=" + testing::TempDir()).c_str(), &error);
    dbus_error_free(&error);
    if (server_ == nullptr) return;
    dbus_server_set_watch_functions(
        server_,
        [](DBusWatch* watch, void* self) -> dbus_bool_t {
          static_cast<PeerBus*>(self)->watches_.push_back(watch);
          return TRUE;
        },
        [](DBusWatch* watch, void* self) {
          std::erase(static_cast<PeerBus*>(self)->watches_, watch);
        },
        nullptr, this, nullptr);
    dbus_server_set_new_connection_function(
        server_,
        [](DBusServer*, DBusConnection* connection, void* self) {
          static_cast<PeerBus*>(self)->peer_ = dbus_connection_ref(connection);
        },
        this, nullptr);
  }
  ~PeerBus() {
    for (DBusMessage* message : received_) dbus_message_unref(message);
    if (peer_ != nullptr) {
      dbus_connection_close(peer_);
      dbus_connection_unref(peer_);
    }
    if (server_ != nullptr) {
      dbus_server_disconnect(server_);
      dbus_server_unref(server_);
    }
  }

  std::string Address() const {
    char* address = dbus_server_get_address(server_);
    std::string kept = address;
    dbus_free(address);
    return kept;
  }
  // The first call received of `member`, if one has come.
  DBusMessage* Received(const char* member) const {
    for (DBusMessage* message : received_) {
      if (dbus_message_get_member(message) != nullptr &&
          std::string(dbus_message_get_member(message)) == member) {
        return message;
      }
    }
    return nullptr;
  }
  // Answers `call` with one string, and sends it out at once.
  void Answer(DBusMessage* call, const char* text) {
    DBusMessage* reply = dbus_message_new_method_return(call);
    dbus_message_append_args(reply, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
    dbus_connection_send(peer_, reply, nullptr);
    dbus_message_unref(reply);
    dbus_connection_flush(peer_);
  }

  int Prepare(std::vector<pollfd>& watched) override {
    polled_.clear();
    for (DBusWatch* watch : watches_) {
      if (!dbus_watch_get_enabled(watch)) continue;
      watched.push_back({dbus_watch_get_unix_fd(watch), POLLIN, 0});
      polled_.push_back(watch);
    }
    int fd = -1;
    if (peer_ != nullptr && dbus_connection_get_unix_fd(peer_, &fd)) {
      watched.push_back({fd, POLLIN, 0});
    }
    return -1;
  }
  bool Check(std::span<const pollfd> polled) override {
    ready_.assign(polled.begin(), polled.end());
    return true;
  }
  void Run(toolkit::DriverEvents&) override {
    for (std::size_t i = 0; i < polled_.size(); ++i) {
      if (ready_[i].revents != 0) dbus_watch_handle(polled_[i], DBUS_WATCH_READABLE);
    }
    if (peer_ == nullptr) return;
    dbus_connection_read_write(peer_, 0);
    while (DBusMessage* message = dbus_connection_pop_message(peer_)) {
      if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
        received_.push_back(message);
      } else {
        dbus_message_unref(message);
      }
    }
  }

 private:
  DBusServer* server_ = nullptr;
  DBusConnection* peer_ = nullptr;
  std::vector<DBusWatch*> watches_;
  std::vector<DBusWatch*> polled_;
  std::vector<pollfd> ready_;
  std::vector<DBusMessage*> received_;
};

class BusConnectionTest : public testing::Test {
 protected:
  void SetUp() override {
    wait_.Add(peer_);
    wait_.Add(client_);
  }
  // Runs the wait until `done`, a second at most.
  template <typename Done>
  bool RunUntil(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!done() && std::chrono::steady_clock::now() < end) {
      const auto now = std::chrono::steady_clock::now();
      wait_.Wait(now + milliseconds(20), now);
      wait_.Run(events_);
    }
    return done();
  }

  // Opens the client's connection and answers its Hello.
  void Join() {
    bool joined = false;
    ASSERT_TRUE(client_.Open(
        peer_.Address(), [&] { joined = true; }, nullptr));
    ASSERT_TRUE(RunUntil([&] { return peer_.Received("Hello") != nullptr; }));
    EXPECT_FALSE(joined);
    peer_.Answer(peer_.Received("Hello"), ":1.1");
    ASSERT_TRUE(RunUntil([&] { return joined; }));
  }

  PeerBus peer_;
  atspi::BusConnection client_;
  posix::PollWait wait_;
  NoDriverEvents events_;
};

// An answer libdbus has read already, as a call of a library that waits reads it, lies in
// libdbus's queue and no more on the socket: the next wait ends at once and hands it over,
// instead of sleeping until something else comes.
TEST_F(BusConnectionTest, AnAnswerReadBeforeTheWaitIsHandledAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Join());

  DBusMessage* question =
      dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
  std::string answer;
  ASSERT_TRUE(client_.Call(question, [&](DBusMessage* reply) {
    const char* text = nullptr;
    if (dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID)) {
      answer = text;
    }
  }));
  dbus_message_unref(question);
  ASSERT_TRUE(RunUntil([&] { return peer_.Received("GetAddress") != nullptr; }));
  peer_.Answer(peer_.Received("GetAddress"), "unix:path=/run/a11y");
  dbus_connection_read_write(client_.Native(), 1000);
  ASSERT_EQ(dbus_connection_get_dispatch_status(client_.Native()), DBUS_DISPATCH_DATA_REMAINS);

  const auto before = std::chrono::steady_clock::now();
  wait_.Wait(before + std::chrono::seconds(2), before);
  wait_.Run(events_);
  EXPECT_LT(std::chrono::steady_clock::now() - before, milliseconds(500));
  EXPECT_EQ(answer, "unix:path=/run/a11y");
}

// No answer, no wake: a bus that keeps the Hello unanswered (stopped) leaves the connection
// idle, and the wait sleeps to its deadline.
TEST_F(BusConnectionTest, AnUnansweredHelloLeavesTheWaitAsleep) {
  bool joined = false;
  ASSERT_TRUE(client_.Open(
      peer_.Address(), [&] { joined = true; }, nullptr));
  ASSERT_TRUE(RunUntil([&] { return peer_.Received("Hello") != nullptr; }));
  const auto before = std::chrono::steady_clock::now();
  wait_.Wait(before + milliseconds(200), before);
  wait_.Run(events_);
  EXPECT_GE(std::chrono::steady_clock::now() - before, milliseconds(200));
  EXPECT_FALSE(joined);
  EXPECT_TRUE(client_.IsOpen());
}

// A bus that takes in nothing more, as a stopped one, gets what its socket holds and then no
// more than the cap queued: further questions are refused, and the queue stops growing.
TEST_F(BusConnectionTest, ABusThatTakesInNothingGetsNoMoreThanTheCapQueued) {
  ASSERT_NO_FATAL_FAILURE(Join());
  // From now on the bus reads nothing: only the client's side runs.
  posix::PollWait clientOnly;
  clientOnly.Add(client_);
  const std::string payload(16 * 1024, 'x');
  const char* text = payload.c_str();
  int accepted = 0;
  for (; accepted < 1000; ++accepted) {
    DBusMessage* question =
        dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    dbus_message_append_args(question, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
    const bool sent = client_.Call(question, [](DBusMessage*) {});
    dbus_message_unref(question);
    if (!sent) break;
    const auto now = std::chrono::steady_clock::now();
    clientOnly.Wait(now + milliseconds(1), now);
    clientOnly.Run(events_);
  }
  EXPECT_LT(accepted, 1000);
  EXPECT_GT(dbus_connection_get_outgoing_size(client_.Native()), atspi::kOutgoingCap);
  EXPECT_LE(dbus_connection_get_outgoing_size(client_.Native()),
            atspi::kOutgoingCap + static_cast<long>(payload.size()) + 1024);
}

}  // namespace
