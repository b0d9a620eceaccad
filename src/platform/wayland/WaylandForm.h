#pragma once

#include <wayland-client.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wayland/BufferPool.h"
#include "platform/wayland/FormRegistry.h"
#include "platform/wayland/LoopNotices.h"
#include "platform/wayland/PlaceHistory.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandFonts.h"
#include "platform/wayland/WaylandScreen.h"
#include "toolkit/Form.h"
#include "toolkit/kit/DrawnTimer.h"
#include "toolkit/kit/FormControls.h"
#include "toolkit/kit/HandlerDelivery.h"

struct zwlr_layer_surface_v1;
struct wp_viewport;

namespace wayland {

// What a form needs of the toolkit that made it. The form must not outlive it.
struct FormServices {
  const WaylandConnection& connection;
  const WaylandScreen& screen;
  WaylandFonts& fonts;
  FormRegistry& registry;
  toolkit::HandlerDelivery& delivery;
  const LoopNotices& notices;
};

// A form as a layer surface on the overlay layer: above every window, fullscreen ones included,
// anchored to the output's top-left corner and placed by its margins, so its left and top are
// exactly the form's. A top above the output's edge is a negative margin. It covers and reserves
// no space, and never takes the keyboard.
class WaylandForm : public toolkit::Form, private toolkit::ControlHost {
 public:
  // Raises ToolkitFailure for a layout this backend cannot show. The surface is made when the
  // form is first shown.
  WaylandForm(const FormServices& services, const toolkit::FormLayout& layout,
              toolkit::HWND handle);
  ~WaylandForm() override;

  float Left() const override;
  float Top() const override;
  float Width() const override;
  float Height() const override;
  void SetLeft(float twips) override;
  void SetTop(float twips) override;
  void SetWidth(float twips) override;
  void SetHeight(float twips) override;

  // Surface pixels are the only drawing scale this backend has.
  void RestoreLayout() override;
  void SetScaleModePixels() override {}
  float ScaleWidth() const override { return static_cast<float>(width_); }
  float ScaleHeight() const override { return static_cast<float>(height_); }

  std::int16_t BorderStyle() const override { return borderStyle_; }
  toolkit::HWND Handle() const override { return handle_; }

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
  bool Load();
  // Makes the surface and shows its first frame.
  void Show();
  // The screen has new figures in force: the DisplayChanged handler is told, with the twips
  // per pixel of before.
  void ScreenChanged(const toolkit::ScreenScale& before);
  // After the screen was read again: a surface the compositor closed, or one on another output
  // than the screen's, is made again there; a new scale takes effect with the next frame.
  void FollowScreen();
  wl_surface* Surface() const { return surface_; }
  // In surface pixels from the output's top-left. Raises ToolkitFailure for a place or a size
  // out of range.
  void MoveTo(int x, int y);
  void ResizeTo(int width, int height);
  // Where the compositor had the surface when it sent the events read so far: the margins of
  // the last commit it has answered, which may be behind the last one made.
  int ShownLeft() const { return places_.Known().x; }
  int ShownTop() const { return places_.Known().y; }
  const std::vector<toolkit::DrawnTimer*>& Timers() const { return controls_.Timers(); }
  // The first mouse button, at a point of the surface.
  void Press(int x, int y);
  void Drag(int x, int y);
  void Release(int x, int y);
  // Sends what changed since the last call in one commit: the new place, and a new frame when
  // something looks different. The event loop calls it before it waits, so a tick that changes
  // several controls and the place costs one commit. Raises ToolkitFailure when a font cannot
  // be opened.
  void Flush();

 private:
  // Every frame is painted whole, so any change repaints all of it.
  void Redraw(const toolkit::PixelRect&) override { looksChanged_ = true; }
  toolkit::Deadline Now() const override { return toolkit::MonotonicClock::now(); }
  void CreateSurface();
  void DestroySurface();
  // Buffers drawn at the screen's scale from the next commit on: a whole one through the
  // surface's buffer scale, any other through the viewport.
  void ApplyScale();
  void Paint(ShmBuffer& buffer) const;
  static void OnConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial,
                          std::uint32_t width, std::uint32_t height);
  static void OnClosed(void* data, zwlr_layer_surface_v1* layer);
  static void OnPlaced(void* data, wl_callback* sync, std::uint32_t);

  FormServices services_;
  toolkit::FormLayout layout_;
  std::string name_;
  std::int16_t borderStyle_;
  toolkit::HWND handle_;
  toolkit::Rgb back_;
  // The lines drawn on the form, in surface pixels; the frame is painted from these every time,
  // at whatever scale the buffer has.
  std::vector<toolkit::PixelLine> lines_;
  toolkit::FormControls controls_;
  std::function<void(const toolkit::ScreenScale&)> onDisplayChanged_;
  // The form's place on the output and its size, in surface pixels.
  int left_ = 0;
  int top_ = 0;
  int width_;
  int height_;
  PlaceHistory places_;
  bool loaded_ = true;
  bool placeChanged_ = true;
  bool sizeChanged_ = true;
  bool looksChanged_ = true;
  bool configured_ = false;
  wl_surface* surface_ = nullptr;
  wl_output* surfaceOutput_ = nullptr;  // the output it was made for
  DeviceScale surfaceScale_;            // the scale its buffers are drawn at
  zwlr_layer_surface_v1* layer_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  std::unique_ptr<BufferPool> buffers_;
  std::function<void()> onLoad_;
  std::function<void()> onTerminate_;
};

}  // namespace wayland
