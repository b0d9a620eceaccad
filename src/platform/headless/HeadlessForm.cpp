/*
 * Builds a form and its controls from a layout and holds its geometry in whole pixels, converting
 * to and from twips with the screen's scale at the time of each call. Load and Unload set the
 * form's flags and send its handlers through the toolkit, which also hears when the form is
 * created, unloaded and destroyed. RestoreLayout returns size, drawing and control properties to
 * the layout at the current scale.
 */
#include "platform/headless/HeadlessForm.h"

#include "platform/headless/HeadlessToolkit.h"
#include "toolkit/kit/Colours.h"
#include "toolkit/kit/ControlLookup.h"
#include "toolkit/kit/Error.h"
#include "toolkit/kit/Numbers.h"

namespace headless {

using toolkit::RoundToInt32;

HeadlessForm::HeadlessForm(HeadlessToolkit& toolkit, const toolkit::FormLayout& layout,
                           toolkit::HWND handle)
    : toolkit_(toolkit),
      layout_(layout),
      handle_(handle),
      widthPx_(toolkit::TwipsToPixels(layout.width, toolkit.TheScreen().TwipsPerPixelX())),
      heightPx_(toolkit::TwipsToPixels(layout.height, toolkit.TheScreen().TwipsPerPixelY())),
      image_(widthPx_, heightPx_, toolkit::ResolveColour(layout.backColour)) {
  const toolkit::Screen& screen = toolkit.TheScreen();
  for (const toolkit::ControlLayout& control : layout.controls) {
    const toolkit::ControlProperties properties(control, layout.fontSize, screen.TwipsPerPixelX(),
                                                screen.TwipsPerPixelY());
    switch (control.kind) {
      case toolkit::ControlKind::Label: {
        auto label = std::make_unique<HeadlessLabel>(control, properties);
        label->SetCaption(control.caption);
        controls_.push_back(std::move(label));
        break;
      }
      case toolkit::ControlKind::Button:
        controls_.push_back(std::make_unique<HeadlessButton>(toolkit, control, properties));
        break;
      case toolkit::ControlKind::Timer: {
        auto timer = std::make_unique<HeadlessTimer>(toolkit, control, properties);
        // The plain pointer is taken before ownership moves into `controls_`; it stays good
        // because the timer object itself does not move.
        timers_.push_back(timer.get());
        controls_.push_back(std::move(timer));
        break;
      }
    }
  }
  // Told last, when the controls and the timer list are complete.
  toolkit_.FormCreated(*this);
}

HeadlessForm::~HeadlessForm() {
  // Runs before the members are destroyed, so the toolkit can still reach the controls and the
  // image during the call.
  toolkit_.FormDestroyed(*this);
}

// Computed from whole pixels, so a value set in twips can read back changed: at 15 twips per pixel
// every result is a multiple of 15. A new scale changes the twips, not the pixels. Top, Width and
// Height work alike.
float HeadlessForm::Left() const {
  return static_cast<float>(leftPx_) * toolkit_.TheScreen().TwipsPerPixelX();
}
float HeadlessForm::Top() const {
  return static_cast<float>(topPx_) * toolkit_.TheScreen().TwipsPerPixelY();
}
float HeadlessForm::Width() const {
  return static_cast<float>(widthPx_) * toolkit_.TheScreen().TwipsPerPixelX();
}
float HeadlessForm::Height() const {
  return static_cast<float>(heightPx_) * toolkit_.TheScreen().TwipsPerPixelY();
}

void HeadlessForm::SetLeft(float twips) {
  leftPx_ = toolkit::TwipsToPixels(twips, toolkit_.TheScreen().TwipsPerPixelX());
}
void HeadlessForm::SetTop(float twips) {
  topPx_ = toolkit::TwipsToPixels(twips, toolkit_.TheScreen().TwipsPerPixelY());
}
// A size the image cannot take is refused before the window changes.
void HeadlessForm::SetWidth(float twips) {
  const int width = toolkit::TwipsToPixels(twips, toolkit_.TheScreen().TwipsPerPixelX());
  image_.Resize(width, heightPx_);
  widthPx_ = width;
}
void HeadlessForm::SetHeight(float twips) {
  const int height = toolkit::TwipsToPixels(twips, toolkit_.TheScreen().TwipsPerPixelY());
  image_.Resize(widthPx_, height);
  heightPx_ = height;
}

std::vector<toolkit::Control*> HeadlessForm::Controls() {
  return toolkit::ControlPointers(controls_);
}

HeadlessControl& HeadlessForm::ControlNamed(std::string_view name) {
  return toolkit::FindControl<HeadlessControl>(controls_, name);
}
toolkit::Label& HeadlessForm::LabelNamed(std::string_view name) {
  return toolkit::FindControl<HeadlessLabel>(controls_, name);
}
toolkit::Button& HeadlessForm::ButtonNamed(std::string_view name) {
  return Button(name);
}
toolkit::Timer& HeadlessForm::TimerNamed(std::string_view name) {
  return toolkit::FindControl<HeadlessTimer>(controls_, name);
}
HeadlessButton& HeadlessForm::Button(std::string_view name) {
  return toolkit::FindControl<HeadlessButton>(controls_, name);
}

void HeadlessForm::Line(float x1, float y1, float x2, float y2, std::uint32_t colour) {
  // Coordinates are pixels, not twips, in line with ScaleWidth and ScaleHeight.
  image_.Line(RoundToInt32(x1), RoundToInt32(y1), RoundToInt32(x2), RoundToInt32(y2),
              toolkit::ResolveColour(colour));
  ++linesDrawn_;
}

// Position, the loaded and shown flags and the count of lines are left as they are.
void HeadlessForm::RestoreLayout() {
  const toolkit::Screen& screen = toolkit_.TheScreen();
  const float tx = screen.TwipsPerPixelX();
  const float ty = screen.TwipsPerPixelY();
  const int width = toolkit::TwipsToPixels(layout_.width, tx);
  const int height = toolkit::TwipsToPixels(layout_.height, ty);
  // The new store drops everything Line has drawn. It is made before the size fields change, so if
  // making it throws, they still match the old image.
  image_ = PixelStore(width, height, toolkit::ResolveColour(layout_.backColour));
  widthPx_ = width;
  heightPx_ = height;
  // Controls are built in layout order.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    // The shared index works because each kind in the constructor's switch adds exactly one
    // control; a kind that added none would pair later controls with the wrong layout.
    controls_[i]->RestoreProperties(
        toolkit::ControlProperties(layout_.controls[i], layout_.fontSize, tx, ty));
  }
}

void HeadlessForm::DisplayChanged(const toolkit::ScreenScale& before, int dx, int dy) {
  // The shift comes before the test, so a form that is not loaded moves too, and a handler reads
  // the new position.
  leftPx_ += dx;
  topPx_ += dy;
  if (!loaded_ || !onDisplayChanged_) return;
  toolkit_.Deliver(layout_.name, "DisplayChanged", [&] { onDisplayChanged_(before); });
}

void HeadlessForm::Load() {
  // Set before the handler runs, so an Unload called from within it takes effect instead of
  // returning early.
  loaded_ = true;
  toolkit_.Deliver(layout_.name, "Load", onLoad_);
}

void HeadlessForm::Unload() {
  // Makes a repeated Unload harmless, and one on a form never loaded: Terminate is not delivered
  // for either.
  if (!loaded_) return;
  toolkit_.Record(layout_.name + ".Unload");
  // Cleared before Terminate is delivered, so an Unload from inside that handler does not run it
  // again.
  loaded_ = false;
  shown_ = false;
  toolkit_.Deliver(layout_.name, "Terminate", onTerminate_);
  // Comes after the handler, which therefore still runs before the toolkit hears of the unloading.
  toolkit_.FormUnloaded(*this);
}

}  // namespace headless
