#include "toolkit/kit/DrawnForm.h"

#include <algorithm>

#include "toolkit/kit/Colours.h"
#include "toolkit/kit/ControlLookup.h"
#include "toolkit/kit/Error.h"
#include "toolkit/kit/FormPainter.h"
#include "toolkit/kit/Numbers.h"

namespace toolkit {
namespace {

// The image of a client area of `width` x `height` window pixels at the screen's scale.
FormImage ImageOf(int width, int height, const ScreenMetrics& screen, Rgb back) {
  const PixelRect area = ToImagePixels({0, 0, width, height}, screen.scalePer120);
  return FormImage(area.width, area.height, back);
}

void CheckPlace(long x, long y) {
  if (!FitsCoordinate(x) || !FitsCoordinate(y)) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "window position " + std::to_string(x) + "," +
                                                      std::to_string(y) + " out of range");
  }
}

}  // namespace

void FormSlot::ExpectEmpty() const {
  if (form_ != nullptr) throw ToolkitError(ErrorKind::ToolkitFailure, "a form is shown already");
}

DrawnForm::DrawnForm(const FormServices& services, const FormLayout& layout)
    : services_(services),
      layout_(layout),
      width_(TwipsToPixels(layout.width, Twips().twipsPerPixelX)),
      height_(TwipsToPixels(layout.height, Twips().twipsPerPixelY)),
      scalePer120_(Metrics().scalePer120),
      persistent_(ImageOf(width_, height_, Metrics(), ResolveColour(layout.backColour))),
      frame_(persistent_) {
  services_.slot.ExpectEmpty();
  const ScreenScale twips = Twips();
  controls_ = FormControls(layout, twips.twipsPerPixelX, twips.twipsPerPixelY,
                           ResolveColour(layout.backColour), *this, services_.delivery);
  accessible_.Gather();
  services_.driver.NewWindow({layout.title,
                              {left_, top_, width_, height_},
                              layout.borderStyle,
                              layout.showInTaskbar,
                              layout.icon});
  hasWindow_ = true;
  services_.slot.Hold(*this);
  services_.driver.Accessibility().Offer(&accessible_);
  Redraw({0, 0, width_, height_});
}

DrawnForm::~DrawnForm() {
  if (hasWindow_) DeleteWindow();
}

float DrawnForm::Left() const {
  return static_cast<float>(left_) * Twips().twipsPerPixelX;
}
float DrawnForm::Top() const {
  return static_cast<float>(top_) * Twips().twipsPerPixelY;
}
float DrawnForm::Width() const {
  return static_cast<float>(width_) * Twips().twipsPerPixelX;
}
float DrawnForm::Height() const {
  return static_cast<float>(height_) * Twips().twipsPerPixelY;
}

void DrawnForm::SetLeft(float twips) {
  MoveTo(TwipsToPixels(twips, Twips().twipsPerPixelX), top_);
}
void DrawnForm::SetTop(float twips) {
  MoveTo(left_, TwipsToPixels(twips, Twips().twipsPerPixelY));
}
void DrawnForm::SetWidth(float twips) {
  ResizeTo(TwipsToPixels(twips, Twips().twipsPerPixelX), height_);
}
void DrawnForm::SetHeight(float twips) {
  ResizeTo(width_, TwipsToPixels(twips, Twips().twipsPerPixelY));
}

void DrawnForm::MoveTo(int x, int y) {
  CheckPlace(x, y);
  if (x == left_ && y == top_) return;
  if (hasWindow_) services_.driver.Place({x, y, width_, height_});
  left_ = x;
  top_ = y;
}

void DrawnForm::ResizeTo(int width, int height) {
  const PixelRect image = ToImagePixels({0, 0, width, height}, scalePer120_);
  // A size the images cannot take is refused before the window changes.
  FormImage::CheckSize(image.width, image.height);
  if (width == width_ && height == height_) return;
  if (hasWindow_) services_.driver.Place({left_, top_, width, height});
  persistent_.Resize(image.width, image.height);
  frame_.Resize(image.width, image.height);
  width_ = width;
  height_ = height;
  Redraw({0, 0, width_, height_});
}

void DrawnForm::RestoreLayout() {
  const ScreenScale twips = Twips();
  ResizeTo(TwipsToPixels(layout_.width, twips.twipsPerPixelX),
           TwipsToPixels(layout_.height, twips.twipsPerPixelY));
  persistent_.Clear();
  Redraw({0, 0, width_, height_});
  controls_.Restore(layout_, twips.twipsPerPixelX, twips.twipsPerPixelY);
}

void DrawnForm::Line(float x1, float y1, float x2, float y2, std::uint32_t colour) {
  const PixelLine line = LineInPixels(x1, y1, x2, y2, colour);
  if (!hasWindow_) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "drawing on a form that has been unloaded");
  }
  // Only the persistent image takes the line. The frame gets it in PaintChanges, which then paints
  // the controls over it.
  PaintLine(persistent_, persistent_.Bounds(), scalePer120_, line.x1, line.y1, line.x2, line.y2,
            line.colour);
  ++linesDrawn_;
  Redraw(LineBounds(line.x1, line.y1, line.x2, line.y2));
}

void DrawnForm::FitText() {
  if (!textUnfitted_) return;
  textUnfitted_ = false;
  std::vector<DrawnControl*> fitted;
  std::vector<TextRoom> rooms;
  for (const auto& control : controls_.All()) {
    std::optional<TextRoom> room = control->Room(Metrics());
    if (!room) continue;
    fitted.push_back(control.get());
    rooms.push_back(std::move(*room));
  }
  const std::vector<TextPlace> places = toolkit::FitText(rooms, services_.driver.Text());
  for (std::size_t i = 0; i < fitted.size(); ++i) {
    if (fitted[i]->PlacedText() == places[i]) continue;
    fitted[i]->PlaceText(places[i]);
    Redraw(fitted[i]->Area());
  }
}

void DrawnForm::PaintChanges() {
  if (!shown_) return;
  FitText();
  const PixelRect bounds{0, 0, width_, height_};
  const PixelRect changed = Intersect(damage_, bounds);
  damage_ = {};
  if (!changed.Empty()) {
    frame_.CopyFrom(persistent_, ToImagePixels(changed, scalePer120_));
    FormPainter painter(frame_, services_.driver.Text(), scalePer120_);
    for (const auto& control : controls_.All()) {
      const PixelRect part = Intersect(changed, control->Area());
      if (part.Empty()) continue;
      painter.Clip(part);
      control->Paint(painter);
    }
  }
  // Rows above the screen's top edge show nothing: what changes there (a hidden strip's
  // readouts) is presented once it comes down into view, where a window keeps the pixels it was
  // last given.
  const PixelRect owed = Intersect(Unite(changed, unpresented_), bounds);
  const PixelRect seen = SeenRows();
  unpresented_ = Intersect(owed, {0, 0, width_, seen.y});
  const PixelRect now = Intersect(owed, seen);
  if (!now.Empty()) services_.driver.Present(frame_, ToImagePixels(now, scalePer120_));
}

PixelRect DrawnForm::SeenRows() const {
  const int above = std::clamp(-top_, 0, height_);
  return {0, above, width_, height_ - above};
}

void DrawnForm::Exposed(const PixelRect& area) {
  if (shown_) services_.driver.Present(frame_, Intersect(area, frame_.Bounds()));
}

void DrawnForm::ScreenChanged(const ScreenScale& before) {
  const ScreenMetrics screen = Metrics();
  if (screen.scalePer120 != scalePer120_) {
    // The drawing was made at the old scale: it starts again empty at the new one.
    const PixelRect image = ToImagePixels({0, 0, width_, height_}, screen.scalePer120);
    persistent_ = FormImage(image.width, image.height, ResolveColour(layout_.backColour));
    frame_ = persistent_;
    scalePer120_ = screen.scalePer120;
  }
  // The dots per inch or the scale may differ: the text is fitted anew.
  textUnfitted_ = true;
  Redraw({0, 0, width_, height_});
  if (loaded_ && onDisplayChanged_) {
    services_.delivery.Deliver(layout_.name, "DisplayChanged", [&] { onDisplayChanged_(before); });
  }
}

bool DrawnForm::Load() {
  // Set before the handler runs, and it stays set if the handler fails.
  loaded_ = true;
  return services_.delivery.Deliver(layout_.name, "Load", onLoad_);
}

void DrawnForm::Show() {
  if (!hasWindow_ || shown_) return;
  // The frame is painted first, so the window's first exposure shows it, and a text that cannot
  // be drawn (no font at all) ends the program before anything was on screen.
  shown_ = true;
  PaintChanges();
  services_.driver.Show();
}

void DrawnForm::ShowAgain() {
  if (!shown_) return;
  Redraw({0, 0, width_, height_});
  PaintChanges();
  services_.driver.Show();
}

void DrawnForm::Raise() {
  if (hasWindow_) services_.driver.Raise();
}

void DrawnForm::Unload() {
  if (!hasWindow_) return;
  services_.delivery.Trace(layout_.name + ".Unload");
  // The window is gone and the slot empty before Terminate runs. An Unload called from that
  // handler returns at the check above, and drawing there raises ToolkitFailure.
  DeleteWindow();
  loaded_ = false;
  services_.delivery.Deliver(layout_.name, "Terminate", onTerminate_);
}

void DrawnForm::Invoke(std::size_t id) {
  // A client may still hold the object of a control hidden since.
  const AccessibleItem* item = accessible_.Find(id);
  if (item == nullptr || item->role != AccessibleRole::PushButton) return;
  FindControl<DrawnButton>(controls_.All(), item->control->Name()).Invoke();
}

void DrawnForm::DeleteWindow() {
  services_.driver.Accessibility().Offer(nullptr);
  services_.driver.DeleteWindow();
  hasWindow_ = false;
  shown_ = false;
  damage_ = {};
  unpresented_ = {};
  services_.slot.Release();
}

}  // namespace toolkit
