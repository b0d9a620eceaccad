#pragma once

#include <string>

#include "platform/atspi/AtkObjects.h"
#include "platform/atspi/BusConnection.h"
#include "platform/atspi/MainContextPoll.h"
#include "platform/posix/PollSource.h"
#include "toolkit/AppInfo.h"
#include "toolkit/Driver.h"

namespace atspi {

// The form's accessible tree served over AT-SPI on one accessibility bus: ATK's bridge
// (at-spi2-core's atk-bridge, loaded only once a bus is to be served) answers the registry, the
// clients' cache and the events they listen for, from GLib's main context run in the program's
// own wait, which this source is. Before the bridge is started, the program's own connection
// has had an answer from the bus, so the bridge's start meets a bus that is alive.
class AtSpiBridge final : public posix::PollSource {
 public:
  explicit AtSpiBridge(const toolkit::AppInfo& app);
  ~AtSpiBridge();
  AtSpiBridge(const AtSpiBridge&) = delete;
  AtSpiBridge& operator=(const AtSpiBridge&) = delete;

  void Offer(toolkit::AccessibleTree* tree) {
    tree_ = tree;
    objects_.Offer(tree);
  }
  void Showing(bool showing) { objects_.Showing(showing); }

  // Serves the bus at `address` from now on, none when it is empty; a new address is served
  // afresh. `tellBridge`: the bridge learns the address from the environment, where the
  // program puts it (else the user's own setting there names it already).
  void Serve(const std::string& address, bool tellBridge);
  // A client can reach the tree: the bridge has started on the bus.
  bool Serving() const { return serving_; }
  // The program's own connection to the bus to be served, a source of the wait until the bus
  // has answered it.
  posix::PollSource& Probe() { return probe_; }

  // GLib's main context, the start once the bus has answered, and the actions clients took,
  // told as Invoked once their answers have gone out.
  int Prepare(std::vector<pollfd>& watched) override;
  bool Check(std::span<const pollfd> polled) override;
  void Run(toolkit::DriverEvents& events) override;

 private:
  void Start();
  void Stop();

  std::string version_;
  AtkObjects objects_;
  toolkit::AccessibleTree* tree_ = nullptr;  // the one offered
  MainContextPoll mainContext_;
  BusConnection probe_;
  std::string address_;  // the bus to serve, empty while none is
  bool tellBridge_ = false;
  bool answered_ = false;  // the bus answered the probe, and the bridge is to start
  bool serving_ = false;
  bool listening_ = false;   // the tree's changes become events
  void* library_ = nullptr;  // the bridge, once loaded
  // The bridge's connection while it serves, held: asking the bridge for it again would make a
  // new one, waiting for its Hello, once the bus has gone.
  DBusConnection* bridgeBus_ = nullptr;
};

}  // namespace atspi
