// Counts the X requests one program sends and the replies it waits for:
//   request_count CLASS SECONDS
// finds the mapped window whose WM_CLASS name or class is CLASS, records every request of the
// client that made it for SECONDS through the RECORD extension, and prints one line per kind of
// request ("QueryPointer 2000", "RENDER.CompositeGlyphs8 12"), then "replies N" and
// "requests N". Divided by the program's ticks in the same time, that is requests per tick.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "xwindows/WindowClass.h"

namespace {

struct Counts {
  std::map<int, long> byKind;  // major * 256 + minor (minor 0 for core requests)
  long requests = 0;
  long replies = 0;
};

// The program's window: a child of the root, or of a window manager's frame there.
Window FindWindow(Display* display, Window parent, const char* wanted, int depth) {
  Window root = None;
  Window up = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return None;
  Window found = None;
  for (unsigned i = 0; i < count && found == None; ++i) {
    if (bench::HasClass(display, children[i], wanted)) found = children[i];
    if (found == None && depth > 0) found = FindWindow(display, children[i], wanted, depth - 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

void Take(XPointer closure, XRecordInterceptData* data) {
  auto& counts = *reinterpret_cast<Counts*>(closure);
  if (data->category == XRecordFromClient && data->data != nullptr) {
    const int major = data->data[0];
    const int minor = major >= 128 ? data->data[1] : 0;
    ++counts.byKind[major * 256 + minor];
    ++counts.requests;
  } else if (data->category == XRecordFromServer && data->data != nullptr &&
             data->data[0] == X_Reply) {
    ++counts.replies;
  }
  XRecordFreeData(data);
}

// "QueryPointer", or "RENDER.23" style for extensions whose names the error database lacks.
std::string KindName(Display* display, int major, int minor,
                     const std::map<int, std::string>& extensions) {
  char text[128] = "";
  if (major < 128) {
    XGetErrorDatabaseText(display, "XRequest", std::to_string(major).c_str(), "", text,
                          sizeof text);
    return text[0] != '\0' ? text : std::to_string(major);
  }
  const auto found = extensions.find(major);
  const std::string extension = found != extensions.end() ? found->second : std::to_string(major);
  const std::string key = extension + "." + std::to_string(minor);
  XGetErrorDatabaseText(display, "XRequest", key.c_str(), "", text, sizeof text);
  return extension + "." + (text[0] != '\0' ? text : std::to_string(minor));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: request_count CLASS SECONDS\n");
    return 2;
  }
  const auto length = std::chrono::duration<double>(std::atof(argv[2]));
  Display* control = XOpenDisplay(nullptr);
  Display* data = XOpenDisplay(nullptr);
  if (control == nullptr || data == nullptr) return 2;
  int major = 0, minor = 0;
  if (!XRecordQueryVersion(control, &major, &minor)) {
    std::fprintf(stderr, "request_count: the server has no RECORD extension\n");
    return 2;
  }
  const Window window = FindWindow(control, DefaultRootWindow(control), argv[1], 1);
  if (window == None) {
    std::fprintf(stderr, "request_count: no window of class %s\n", argv[1]);
    return 1;
  }
  std::map<int, std::string> extensions;
  int count = 0;
  char** names = XListExtensions(control, &count);
  for (int i = 0; i < count; ++i) {
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(control, names[i], &opcode, &event, &error)) extensions[opcode] = names[i];
  }
  XFreeExtensionList(names);

  XRecordClientSpec client = window;
  XRecordRange* range = XRecordAllocRange();
  // Extension requests must be named by major and minor opcode ranges, not as core ones.
  range->core_requests = {1, 127};
  range->core_replies = {1, 127};
  range->ext_requests = {{128, 255}, {0, 65535}};
  range->ext_replies = {{128, 255}, {0, 65535}};
  XRecordContext context = XRecordCreateContext(control, 0, &client, 1, &range, 1);
  XFree(range);
  XSync(control, False);
  Counts counts;
  if (!XRecordEnableContextAsync(data, context, Take, reinterpret_cast<XPointer>(&counts))) {
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < length) {
    pollfd connection{ConnectionNumber(data), POLLIN, 0};
    poll(&connection, 1, 10);
    XRecordProcessReplies(data);
  }
  XRecordDisableContext(control, context);
  XRecordFreeContext(control, context);
  XSync(control, False);
  XRecordProcessReplies(data);

  for (const auto& [kind, number] : counts.byKind) {
    std::printf("%s %ld\n", KindName(control, kind / 256, kind % 256, extensions).c_str(), number);
  }
  std::printf("replies %ld\nrequests %ld\n", counts.replies, counts.requests);
  XCloseDisplay(data);
  XCloseDisplay(control);
  return 0;
}
