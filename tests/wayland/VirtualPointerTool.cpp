// A pointer device for a compositor that has no input devices of its own: it joins the
// compositor's seat through wlroots' virtual-pointer protocol, or KWin's fake input where that
// is what the compositor offers, and moves as it is told, one command a line, each answered once
// the compositor has taken it in:
//
//   move X Y     to the output pixel (X, Y), as a tablet would; on fake input, to the logical
//                pixel (X, Y) of the compositor's layout
//   step DX DY   by (DX, DY) pixels, as a mouse would
//   press        the left button down
//   release      the left button up
//   key CODE     the key of evdev code CODE pressed and released (fake input only), for the
//                window that has the keyboard
//
// Usage: peekstrip_virtual_pointer WIDTH HEIGHT [FD]. WIDTH and HEIGHT are the output's size in
// pixels (fake input needs none); commands are read from and answered on FD (a socket) when given,
// else on standard input and output. The answer is "ok", or "error" and why. It ends at the end of
// its input.
#include <linux/input-event-codes.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>

#include "Registry.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#ifdef PEEKSTRIP_FAKE_INPUT
#include "fake-input-client-protocol.h"
#endif

namespace {

struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* manager = nullptr;
#ifdef PEEKSTRIP_FAKE_INPUT
  org_kde_kwin_fake_input* fakeInput = nullptr;
#endif
};

// The globals the devices need, of those the compositor offers.
Globals BindGlobals(wl_display* display) {
  const wayland::Registry registry(display);
  Globals globals;
  globals.seat = registry.Bind<wl_seat>(wl_seat_interface, 1);
  globals.manager =
      registry.Bind<zwlr_virtual_pointer_manager_v1>(zwlr_virtual_pointer_manager_v1_interface, 1);
#ifdef PEEKSTRIP_FAKE_INPUT
  // Version 3 brought absolute motion, 4 keys.
  globals.fakeInput = registry.Bind<org_kde_kwin_fake_input>(org_kde_kwin_fake_input_interface, 4);
#endif
  return globals;
}

// Event times in milliseconds, as an input device stamps them.
std::uint32_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// What the commands move: the pointer of one protocol or the other.
class Device {
 public:
  virtual ~Device() = default;
  virtual void Move(std::uint32_t x, std::uint32_t y) = 0;
  virtual void Step(double dx, double dy) = 0;
  virtual void Button(bool pressed) = 0;
  // False where the device has no keys.
  virtual bool Key(std::uint32_t) { return false; }
};

class WlrPointer : public Device {
 public:
  WlrPointer(const Globals& globals, std::uint32_t width, std::uint32_t height)
      : pointer_(
            zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat)),
        width_(width),
        height_(height) {}
  ~WlrPointer() override { zwlr_virtual_pointer_v1_destroy(pointer_); }
  void Move(std::uint32_t x, std::uint32_t y) override {
    zwlr_virtual_pointer_v1_motion_absolute(pointer_, Now(), x, y, width_, height_);
    zwlr_virtual_pointer_v1_frame(pointer_);
  }
  void Step(double dx, double dy) override {
    zwlr_virtual_pointer_v1_motion(pointer_, Now(), wl_fixed_from_double(dx),
                                   wl_fixed_from_double(dy));
    zwlr_virtual_pointer_v1_frame(pointer_);
  }
  void Button(bool pressed) override {
    zwlr_virtual_pointer_v1_button(
        pointer_, Now(), BTN_LEFT,
        pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer_);
  }

 private:
  zwlr_virtual_pointer_v1* pointer_;
  std::uint32_t width_;
  std::uint32_t height_;
};

#ifdef PEEKSTRIP_FAKE_INPUT
// KWin takes fake input only from a client that has said who it is.
class FakeInput : public Device {
 public:
  explicit FakeInput(org_kde_kwin_fake_input* input) : input_(input) {
    org_kde_kwin_fake_input_authenticate(input_, "peekstrip tests", "moves the test's pointer");
  }
  ~FakeInput() override { org_kde_kwin_fake_input_destroy(input_); }
  void Move(std::uint32_t x, std::uint32_t y) override {
    org_kde_kwin_fake_input_pointer_motion_absolute(input_, wl_fixed_from_int(x),
                                                    wl_fixed_from_int(y));
  }
  void Step(double dx, double dy) override {
    org_kde_kwin_fake_input_pointer_motion(input_, wl_fixed_from_double(dx),
                                           wl_fixed_from_double(dy));
  }
  void Button(bool pressed) override {
    org_kde_kwin_fake_input_button(
        input_, BTN_LEFT,
        pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
  }
  bool Key(std::uint32_t code) override {
    org_kde_kwin_fake_input_keyboard_key(input_, code, WL_KEYBOARD_KEY_STATE_PRESSED);
    org_kde_kwin_fake_input_keyboard_key(input_, code, WL_KEYBOARD_KEY_STATE_RELEASED);
    return true;
  }

 private:
  org_kde_kwin_fake_input* input_;
};
#endif

// The device of the protocol the compositor offers, or nothing when it offers neither.
std::unique_ptr<Device> MakeDevice(const Globals& globals, std::uint32_t width,
                                   std::uint32_t height) {
  if (globals.manager != nullptr) return std::make_unique<WlrPointer>(globals, width, height);
#ifdef PEEKSTRIP_FAKE_INPUT
  if (globals.fakeInput != nullptr) return std::make_unique<FakeInput>(globals.fakeInput);
#endif
  return nullptr;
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
  const Globals globals = BindGlobals(display);
  std::unique_ptr<Device> pointer = MakeDevice(globals, width, height);
  if (pointer == nullptr) {
    std::fprintf(stderr, "the compositor offers no virtual pointers\n");
    return 1;
  }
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
      pointer->Move(x, y);
    } else if (command == "step") {
      double dx = 0;
      double dy = 0;
      words >> dx >> dy;
      pointer->Step(dx, dy);
    } else if (command == "press" || command == "release") {
      pointer->Button(command == "press");
    } else if (command == "key") {
      std::uint32_t code = 0;
      words >> code;
      if (!pointer->Key(code)) {
        channel.Answer("error: this device has no keys");
        continue;
      }
    } else {
      channel.Answer("error: unknown command " + command);
      continue;
    }
    // Answered only once the compositor has handled the motion, so the caller may look at once.
    if (wl_display_roundtrip(display) < 0) {
      channel.Answer("error: the compositor has gone");
      return 1;
    }
    channel.Answer("ok");
  }
  pointer.reset();
  wl_display_disconnect(display);
  return 0;
}
