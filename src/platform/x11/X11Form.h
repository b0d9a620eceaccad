#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix/HandlerDelivery.h"
#include "platform/x11/FormCanvas.h"
#include "platform/x11/FormRegistry.h"
#include "platform/x11/PointerTrust.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Fonts.h"
#include "platform/x11/X11Screen.h"
#include "toolkit/Form.h"
#include "toolkit/kit/DrawnTimer.h"
#include "toolkit/kit/FormControls.h"

namespace x11 {

// What a form needs of the toolkit that made it. The form must not outlive it.
struct FormServices {
  const X11Connection& connection;
  const X11Screen& screen;
  X11Fonts& fonts;
  FormRegistry& registry;
  toolkit::HandlerDelivery& delivery;
  PointerTrust& pointer;
};

// A form as a top-level X window with its controls. Geometry is kept in whole pixels of the
// primary monitor; the window's real position is followed from the server, so a move by anyone
// else is known and undone by the next move the program makes.
class X11Form : public toolkit::Form, private toolkit::ControlHost {
 public:
  // Creates the window unmapped. Raises ToolkitFailure for a layout this backend cannot show.
  X11Form(const FormServices& services, const toolkit::FormLayout& layout);
  ~X11Form() override;

  float Left() const override;
  float Top() const override;
  float Width() const override;
  float Height() const override;
  void SetLeft(float twips) override;
  void SetTop(float twips) override;
  void SetWidth(float twips) override;
  void SetHeight(float twips) override;

  void RestoreLayout() override;
  // Pixels are the only drawing scale this backend has.
  void SetScaleModePixels() override {}
  float ScaleWidth() const override { return static_cast<float>(width_); }
  float ScaleHeight() const override { return static_cast<float>(height_); }

  std::int16_t BorderStyle() const override { return layout_.borderStyle; }
  toolkit::HWND Handle() const override { return static_cast<toolkit::HWND>(window_); }

  std::vector<toolkit::Control*> Controls() override;
  toolkit::Label& LabelNamed(std::string_view name) override;
  toolkit::Button& ButtonNamed(std::string_view name) override;
  toolkit::Timer& TimerNamed(std::string_view name) override;

  void Line(float x1, float y1, float x2, float y2, std::uint32_t colour) override;
  void Unload() override;
  void OnLoad(std::function<void()> handler) override { onLoad_ = std::move(handler); }
  void OnTerminate(std::function<void()> handler) override { onTerminate_ = std::move(handler); }
  void OnDisplayChanged(std::function<void(const toolkit::ScreenScale&)> handler) override {
    onDisplayChanged_ = std::move(handler);
  }

  // For the toolkit. Load runs the Load handler and says whether it succeeded.
  const std::string& Name() const { return layout_.name; }
  Window XWindow() const { return window_; }
  bool Load();
  void Show();
  void Raise();
  // Geometry in pixels relative to the primary monitor. Raises ToolkitFailure for a place or a
  // size the X protocol cannot express.
  void MoveTo(int x, int y);
  void ResizeTo(int width, int height);
  const std::vector<toolkit::DrawnTimer*>& Timers() const { return controls_.Timers(); }
  void HandleEvent(const XEvent& event);
  // The monitor or the resolution changed from `before`: text is repainted at the new font size
  // and DisplayChanged runs.
  void ScreenChanged(const toolkit::ScreenScale& before);
  // Paints what changed since the last call onto the frame and shows it, in one pass: the
  // event loop calls it before it waits, so a tick that changes several controls costs one
  // restore, one drawing each and one copy to the window. An unmapped form keeps its changes
  // until it is shown.
  void PaintChanges();

 private:
  // Records an area to repaint; PaintChanges paints it.
  void Redraw(const toolkit::PixelRect& area) override;
  toolkit::Deadline Now() const override { return toolkit::MonotonicClock::now(); }
  void PaintFrame();
  void DestroyWindow();
  void TrackConfigure(const XConfigureEvent& event);

  FormServices services_;
  toolkit::FormLayout layout_;  // what RestoreLayout goes back to
  Window window_ = None;
  std::unique_ptr<FormCanvas> canvas_;
  std::vector<toolkit::PixelRect> changed_;  // disjoint areas of the frame that are out of date
  toolkit::FormControls controls_;
  // The window's place on the root window as last requested or reported, and its size.
  int rootX_;
  int rootY_;
  int width_;
  int height_;
  unsigned long lastMoveSerial_ = 0;  // reports older than this move are out of date
  bool mapped_ = false;
  std::function<void()> onLoad_;
  std::function<void()> onTerminate_;
  std::function<void(const toolkit::ScreenScale&)> onDisplayChanged_;
};

}  // namespace x11
