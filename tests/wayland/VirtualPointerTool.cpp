// A pointer device for a wlroots compositor that has no input devices of its own: it joins the
// compositor's seat through the virtual-pointer protocol and moves as it is told, one command a
// line, each answered once the compositor has taken it in:
//
//   move X Y     to the output pixel (X, Y), as a tablet would
//   step DX DY   by (DX, DY) pixels, as a mouse would
//   press        the left button down
//   release      the left button up
//
// Usage: peekstrip_virtual_pointer WIDTH HEIGHT [FD]. WIDTH and HEIGHT are the output's size in
// pixels; commands are read from and answered on FD (a socket) when given, else on standard
// input and output. The answer is "ok", or "error" and why. It ends at the end of its input.
#include <linux/input-event-codes.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener RegistryListener{OnGlobal, OnGlobalRemove};

// Event times in milliseconds, as an input device stamps them.
std::uint32_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

class Channel {
 public:
  explicit Channel(int fd) : in_(fd < 0 ? stdin : fdopen(fd, "r")), out_(fd) {}
  bool ReadLine(std::string& line) {
    line.clear();
    for (int c = std::fgetc(in_); c != EOF; c = std::fgetc(in_)) {
      if (c == '\n') return true;
      line += static_cast<char>(c);
    }
    return !line.empty();
  }
  void Answer(const std::string& text) {
    const std::string line = text + "\n";
    if (out_ < 0) {
      std::fputs(line.c_str(), stdout);
      std::fflush(stdout);
    } else if (write(out_, line.data(), line.size()) < 0) {
      std::perror("write");
    }
  }

 private:
  std::FILE* in_;
  int out_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT [FD]\n", argv[0]);
    return 2;
  }
  const auto width = static_cast<std::uint32_t>(std::atoi(argv[1]));
  const auto height = static_cast<std::uint32_t>(std::atoi(argv[2]));
  Channel channel(argc > 3 ? std::atoi(argv[3]) : -1);

  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::perror("cannot connect to the compositor");
    return 1;
  }
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &RegistryListener, &globals);
  wl_display_roundtrip(display);
  if (globals.manager == nullptr) {
    std::fprintf(stderr, "the compositor offers no virtual pointers\n");
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
  wl_display_roundtrip(display);
  channel.Answer("ready");

  std::string line;
  while (channel.ReadLine(line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "move") {
      std::uint32_t x = 0;
      std::uint32_t y = 0;
      words >> x >> y;
      zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), x, y, width, height);
    } else if (command == "step") {
      double dx = 0;
      double dy = 0;
      words >> dx >> dy;
      zwlr_virtual_pointer_v1_motion(pointer, Now(), wl_fixed_from_double(dx),
                                     wl_fixed_from_double(dy));
    } else if (command == "press" || command == "release") {
      zwlr_virtual_pointer_v1_button(
          pointer, Now(), BTN_LEFT,
          command == "press" ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    } else {
      channel.Answer("error: unknown command " + command);
      continue;
    }
    zwlr_virtual_pointer_v1_frame(pointer);
    // Answered only once the compositor has handled the motion, so the caller may look at once.
    if (wl_display_roundtrip(display) < 0) {
      channel.Answer("error: the compositor has gone");
      return 1;
    }
    channel.Answer("ok");
  }
  zwlr_virtual_pointer_v1_destroy(pointer);
  wl_display_disconnect(display);
  return 0;
}
