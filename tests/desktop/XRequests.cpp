/*
 * Counts another client's core requests by opcode: one connection sets up and stops the recording,
 * while the other receives what is intercepted and passes it to Take, which fills the map.
 */
#include "XRequests.h"

#include <X11/extensions/record.h>
#include <poll.h>

#include <chrono>
#include <stdexcept>

namespace desktop {
namespace {

void Take(XPointer closure, XRecordInterceptData* data) {
  auto& counts = *reinterpret_cast<std::map<int, long>*>(closure);
  // Notices that recording has started or ended also come here, without a request; a request's
  // first byte is its major opcode.
  if (data->category == XRecordFromClient && data->data != nullptr) ++counts[data->data[0]];
  XRecordFreeData(data);
}

}  // namespace

std::map<int, long> RecordCoreRequests(const std::string& displayName, Window window,
                                       Seconds length) {
  // RECORD sends what it intercepts on a connection of its own, which does nothing else.
  Display* control = XOpenDisplay(displayName.c_str());
  Display* data = XOpenDisplay(displayName.c_str());
  int major = 0;
  int minor = 0;
  if (control == nullptr || data == nullptr || !XRecordQueryVersion(control, &major, &minor)) {
    if (data != nullptr) XCloseDisplay(data);
    if (control != nullptr) XCloseDisplay(control);
    throw std::runtime_error("no RECORD extension on " + displayName);
  }
  XRecordClientSpec client = window;
  XRecordRange* range = XRecordAllocRange();
  range->core_requests = {1, 127};
  XRecordContext context = XRecordCreateContext(control, 0, &client, 1, &range, 1);
  XFree(range);
  // The context must exist on the server before the other connection names it.
  XSync(control, False);
  std::map<int, long> counts;
  if (XRecordEnableContextAsync(data, context, Take, reinterpret_cast<XPointer>(&counts))) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < length) {
      pollfd connection{ConnectionNumber(data), POLLIN, 0};
      // Waits at most 10 ms, so the deadline is checked even while the client is silent.
      poll(&connection, 1, 10);
      XRecordProcessReplies(data);
    }
    XRecordDisableContext(control, context);
  }
  XRecordFreeContext(control, context);
  XSync(control, False);
  // Counts what was still on its way when recording stopped, before the connection closes.
  XRecordProcessReplies(data);
  XCloseDisplay(data);
  XCloseDisplay(control);
  return counts;
}

}  // namespace desktop
