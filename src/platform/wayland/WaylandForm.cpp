/*
 * Keeps a borderless form's place, size, lines and controls in surface pixels and shows them as
 * one layer surface. Setters and drawing calls record the new state and raise flags; Flush turns
 * the flags into requests and one commit, and does nothing until the compositor has sent a
 * configure. Show makes the surface, waits for that configure and flushes the first frame. The
 * surface can be dropped while the form keeps its state, so a later Show brings the same window
 * back, on another output if the screen has changed.
 */
#include "platform/wayland/WaylandForm.h"

#include <cstdint>
#include <string>

#include "platform/wayland/SurfacePainter.h"
#include "platform/wayland/protocols/layer-shell.h"
#include "platform/wayland/protocols/viewporter.h"
#include "toolkit/kit/Error.h"
#include "toolkit/kit/Numbers.h"

namespace wayland {
namespace {

using toolkit::ErrorKind;
using toolkit::ToolkitError;

// The order of the tests matters: BufferFor is reached only with sides that are positive and fit a
// coordinate. The byte count depends on the scale in force, so a size accepted at one scale can be
// refused at a higher one. Shared-memory sizes go over the wire as signed 32-bit numbers, hence
// the limit.
void CheckSize(int width, int height, DeviceScale scale) {
  const bool fits = width >= 1 && height >= 1 && toolkit::FitsCoordinate(width) &&
                    toolkit::FitsCoordinate(height) &&
                    BufferFor(width, height, scale).Bytes() <= INT32_MAX;
  if (!fits) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "window size " + std::to_string(width) + "x" +
                                                      std::to_string(height) + " out of range");
  }
}

// A first configure comes at once; a compositor that sends none within these gives no surface.
constexpr int MaxConfigureRoundtrips = 4;

}  // namespace

WaylandForm::WaylandForm(const FormServices& services, const toolkit::FormLayout& layout,
                         toolkit::HWND handle)
    : services_(services),
      layout_(layout),
      name_(layout.name),
      borderStyle_(layout.borderStyle),
      handle_(handle),
      back_(toolkit::ResolveColour(layout.backColour)) {
  if (layout.borderStyle != 0) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "only borderless windows are supported");
  }
  const WaylandScreen& screen = services_.screen;
  // At scale 1 a pixel is 15 twips, so a layout width of 3000 becomes 200 pixels.
  width_ = toolkit::TwipsToPixels(layout.width, screen.TwipsPerPixelX());
  height_ = toolkit::TwipsToPixels(layout.height, screen.TwipsPerPixelY());
  CheckSize(width_, height_, screen.Scale());

  controls_ = toolkit::FormControls(layout, screen.TwipsPerPixelX(), screen.TwipsPerPixelY(), back_,
                                  *this, services_.delivery);
  // Registration comes last: a constructor that throws runs no destructor, and the registry would
  // keep a reference to a form that never came to be.
  services_.registry.Add(*this);
}

WaylandForm::~WaylandForm() {
  DestroySurface();
  // Unload has already removed the form when it cleared loaded_, so it is taken out only once.
  if (loaded_) services_.registry.Remove(*this);
}

float WaylandForm::Left() const {
  return static_cast<float>(left_) * services_.screen.TwipsPerPixelX();
}
float WaylandForm::Top() const {
  return static_cast<float>(top_) * services_.screen.TwipsPerPixelY();
}
float WaylandForm::Width() const {
  return static_cast<float>(width_) * services_.screen.TwipsPerPixelX();
}
float WaylandForm::Height() const {
  return static_cast<float>(height_) * services_.screen.TwipsPerPixelY();
}

void WaylandForm::SetLeft(float twips) {
  // The other coordinate is passed on in pixels, so it does not go through twips and cannot shift
  // by rounding.
  MoveTo(toolkit::TwipsToPixels(twips, services_.screen.TwipsPerPixelX()), top_);
}
void WaylandForm::SetTop(float twips) {
  MoveTo(left_, toolkit::TwipsToPixels(twips, services_.screen.TwipsPerPixelY()));
}
void WaylandForm::SetWidth(float twips) {
  ResizeTo(toolkit::TwipsToPixels(twips, services_.screen.TwipsPerPixelX()), height_);
}
void WaylandForm::SetHeight(float twips) {
  ResizeTo(width_, toolkit::TwipsToPixels(twips, services_.screen.TwipsPerPixelY()));
}

void WaylandForm::MoveTo(int x, int y) {
  if (!toolkit::FitsCoordinate(x) || !toolkit::FitsCoordinate(y)) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "window position " + std::to_string(x) + "," +
                                                      std::to_string(y) + " out of range");
  }
  if (x == left_ && y == top_) return;
  left_ = x;
  top_ = y;
  placeChanged_ = true;
}

void WaylandForm::ResizeTo(int width, int height) {
  // Checked before anything is assigned, so a refused size leaves the form as it was.
  CheckSize(width, height, services_.screen.Scale());
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  sizeChanged_ = true;
  // A new size needs a buffer of that size too, not just the size request.
  looksChanged_ = true;
}

std::vector<toolkit::Control*> WaylandForm::Controls() {
  return controls_.Pointers();
}

toolkit::Label& WaylandForm::LabelNamed(std::string_view name) {
  return controls_.LabelNamed(name);
}
toolkit::Button& WaylandForm::ButtonNamed(std::string_view name) {
  return controls_.ButtonNamed(name);
}
toolkit::Timer& WaylandForm::TimerNamed(std::string_view name) {
  return controls_.TimerNamed(name);
}

void WaylandForm::RestoreLayout() {
  const WaylandScreen& screen = services_.screen;
  const float tx = screen.TwipsPerPixelX();
  const float ty = screen.TwipsPerPixelY();
  // The form's place is not restored. The resize comes first because it can throw, and then the
  // lines and controls are still untouched.
  ResizeTo(toolkit::TwipsToPixels(layout_.width, tx), toolkit::TwipsToPixels(layout_.height, ty));
  lines_.clear();
  // ResizeTo raises no flag when the size is already the layout's, but the cleared lines still
  // have to vanish.
  looksChanged_ = true;
  controls_.Restore(layout_, tx, ty);
}

void WaylandForm::Line(float x1, float y1, float x2, float y2, std::uint32_t colour) {
  const toolkit::PixelLine line = toolkit::LineInPixels(x1, y1, x2, y2, colour);
  if (!loaded_) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "drawing on a form that has been unloaded");
  }
  // Nothing is drawn here; Paint replays the stored lines in each frame, in the order they were
  // added.
  lines_.push_back(line);
  looksChanged_ = true;
}

void WaylandForm::Unload() {
  if (!loaded_) return;
  DestroySurface();
  // Cleared before the Terminate handler runs, so a handler that calls Unload again returns at
  // once and one that calls Show makes no surface.
  loaded_ = false;
  services_.registry.Remove(*this);
  services_.delivery.Deliver(name_, "Terminate", onTerminate_);
}

bool WaylandForm::Load() {
  return services_.delivery.Deliver(name_, "Load", onLoad_);
}

void WaylandForm::Show() {
  if (!loaded_ || surface_ != nullptr) return;
  CreateSurface();
  // The first buffer may only come after the first configure.
  for (int i = 0; i < MaxConfigureRoundtrips && !configured_ && surface_ != nullptr; ++i) {
    // The events handled here may set configured_ or, through OnClosed, destroy the surface;
    // either one ends the loop early.
    services_.connection.Roundtrip();
  }
  // DestroySurface clears configured_ as well, so a surface closed during the wait also ends up
  // here.
  if (!configured_) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "the compositor does not show the window");
  }
  Flush();
}

void WaylandForm::ScreenChanged(const toolkit::ScreenScale& before) {
  // A new scale draws every pixel anew.
  looksChanged_ = true;
  if (onDisplayChanged_) {
    services_.delivery.Deliver(name_, "DisplayChanged", [&] { onDisplayChanged_(before); });
  }
}

void WaylandForm::FollowScreen() {
  if (!loaded_) return;
  // On the same output the surface stays, and Flush picks up a changed scale by itself.
  if (surface_ != nullptr && surfaceOutput_ == services_.screen.Output()) return;
  // Has to come before Show, which returns at once while a surface exists. It does nothing if
  // OnClosed has already dropped it.
  DestroySurface();
  Show();
}

void WaylandForm::CreateSurface() {
  const WaylandConnection& connection = services_.connection;
  surface_ = wl_compositor_create_surface(connection.Compositor());
  surfaceOutput_ = services_.screen.Output();
  layer_ = zwlr_layer_shell_v1_get_layer_surface(connection.LayerShell(), surface_, surfaceOutput_,
                                                 ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "peekstrip");
  static constexpr zwlr_layer_surface_v1_listener listener{OnConfigure, OnClosed};
  // Attached before the first commit, so the configure that answers it finds its handler.
  zwlr_layer_surface_v1_add_listener(layer_, &listener, this);
  zwlr_layer_surface_v1_set_anchor(
      layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
  // With -1 the surface is not pushed aside by panels that reserve space, so the margins count
  // from the output's own edge.
  zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
  zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, 0);
  buffers_ = std::make_unique<BufferPool>(*connection.Shm());
  ApplyScale();
  // Size and looks stay flagged past this function, so the first Flush sends the viewport's
  // destination and paints a frame.
  placeChanged_ = sizeChanged_ = looksChanged_ = true;
  configured_ = false;
  // The first commit carries the role's state and no buffer; the compositor answers it with a
  // configure.
  zwlr_layer_surface_v1_set_size(layer_, static_cast<std::uint32_t>(width_),
                                 static_cast<std::uint32_t>(height_));
  zwlr_layer_surface_v1_set_margin(layer_, top_, 0, 0, left_);
  // This place goes out with the commit below and is the starting point for ShownLeft and
  // ShownTop.
  places_.Start({left_, top_});
  placeChanged_ = false;
  wl_surface_commit(surface_);
}

void WaylandForm::ApplyScale() {
  const DeviceScale scale = services_.screen.Scale();
  const WaylandConnection& connection = services_.connection;
  if (!scale.Whole() && connection.Viewporter() != nullptr) {
    // The viewport does all the scaling here, so the buffer scale must be 1. At 180/120 a surface
    // 100 pixels wide has a buffer 150 wide and a destination of 100.
    wl_surface_set_buffer_scale(surface_, 1);
    if (viewport_ == nullptr)
      viewport_ = wp_viewporter_get_viewport(connection.Viewporter(), surface_);
    // The destination goes with the size.
    sizeChanged_ = true;
  } else {
    // Destroying the viewport takes its destination off the surface; left in place it would go on
    // stretching buffers drawn for a whole scale.
    if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
    viewport_ = nullptr;
    wl_surface_set_buffer_scale(surface_, scale.Whole() ? scale.per120 / 120 : 1);
  }
  surfaceScale_ = scale;
  looksChanged_ = true;
}

void WaylandForm::DestroySurface() {
  if (surface_ == nullptr) return;
  if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
  // Syncs still unanswered are destroyed, or OnPlaced would later report a place of the old
  // surface, perhaps to a form that is gone.
  for (void* sync : places_.Forget()) wl_callback_destroy(static_cast<wl_callback*>(sync));
  surfaceOutput_ = nullptr;
  // The layer shell wants the role object destroyed before its wl_surface.
  zwlr_layer_surface_v1_destroy(layer_);
  wl_surface_destroy(surface_);
  buffers_.reset();
  viewport_ = nullptr;
  layer_ = nullptr;
  surface_ = nullptr;
  configured_ = false;
}

void WaylandForm::Flush() {
  if (surface_ == nullptr || !configured_) return;
  bool commit = false;
  // Kept because the flag is cleared below, while the sync can only be asked for after the commit.
  const bool moved = placeChanged_;
  // Comes before the size step, since a switch to the viewport raises sizeChanged_ and its
  // destination must go out in this call.
  if (surfaceScale_ != services_.screen.Scale()) ApplyScale();
  if (placeChanged_) {
    zwlr_layer_surface_v1_set_margin(layer_, top_, 0, 0, left_);
    placeChanged_ = false;
    commit = true;
  }
  if (sizeChanged_) {
    zwlr_layer_surface_v1_set_size(layer_, static_cast<std::uint32_t>(width_),
                                   static_cast<std::uint32_t>(height_));
    if (viewport_ != nullptr) wp_viewport_set_destination(viewport_, width_, height_);
    sizeChanged_ = false;
    commit = true;
  }
  if (looksChanged_) {
    // With both buffers still on screen the frame waits for the compositor to release one.
    if (ShmBuffer* buffer =
            buffers_->Acquire(BufferFor(width_, height_, services_.screen.Scale()))) {
      Paint(*buffer);
      wl_surface_attach(surface_, buffer->buffer, 0, 0);
      // Damage is in buffer pixels, so the buffer's own size is used and not the form's.
      wl_surface_damage_buffer(surface_, 0, 0, buffer->size.width, buffer->size.height);
      // Once attached, the pixels are the compositor's to read until it releases the buffer, and
      // must not be painted over.
      buffer->held = true;
      // Cleared only when a frame was painted, so one that found no free buffer is still due at
      // the next Flush.
      looksChanged_ = false;
      commit = true;
    }
  }
  if (!commit) return;
  wl_surface_commit(surface_);
  if (moved) {
    static constexpr wl_callback_listener listener{OnPlaced};
    // The compositor handles requests in order, so its answer to this sync means the commit before
    // it has been processed. After a move from 40 to 60, ShownLeft stays at 40 until that answer
    // is read.
    wl_callback* sync = wl_display_sync(services_.connection.Display());
    wl_callback_add_listener(sync, &listener, this);
    places_.Committed(sync, {left_, top_});
  }
}

void WaylandForm::Paint(ShmBuffer& buffer) const {
  SurfacePainter painter(*buffer.image, services_.screen.Scale(), services_.fonts);
  painter.Clip({});
  // Coordinates are surface pixels; the painter gets the scale. Background, lines, then controls:
  // later ones cover earlier ones.
  painter.Fill({0, 0, width_, height_}, back_);
  for (const toolkit::PixelLine& line : lines_)
    painter.Line(line.x1, line.y1, line.x2, line.y2, line.colour);
  for (const auto& control : controls_.All()) {
    if (control->Area().Empty()) continue;
    painter.ClipToControl(control->Area(), control->Box());
    control->Paint(painter);
  }
  painter.Clip({});
}

void WaylandForm::Press(int x, int y) {
  controls_.Press(x, y);
}
void WaylandForm::Drag(int x, int y) {
  controls_.Drag(x, y);
}
void WaylandForm::Release(int x, int y) {
  controls_.Release(x, y);
}

void WaylandForm::OnConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial,
                              std::uint32_t, std::uint32_t) {
  auto& form = *static_cast<WaylandForm*>(data);
  form.services_.notices.EventArrived();
  // The size is always the form's own: it is anchored to no two opposite edges.
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  // Opens the way for Flush, which must not attach a buffer before the configure is acknowledged.
  form.configured_ = true;
}

void WaylandForm::OnPlaced(void* data, wl_callback* sync, std::uint32_t) {
  static_cast<WaylandForm*>(data)->places_.Answered(sync);
  // A callback fires once, so it is finished here, after the history has used it to find the
  // commit it stands for.
  wl_callback_destroy(sync);
}

void WaylandForm::OnClosed(void* data, zwlr_layer_surface_v1*) {
  // Its output went away, most likely: the strip comes back on the one the compositor offers
  // once the outputs have settled, as it follows a change of its own output.
  auto& form = *static_cast<WaylandForm*>(data);
  // loaded_ stays true, which lets FollowScreen find a loaded form without a surface and show it
  // again.
  form.DestroySurface();
  form.services_.notices.ScreenChanged();
}

}  // namespace wayland
