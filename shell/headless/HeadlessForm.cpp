/*
 * Models a window in memory: position and size in whole pixels, an image to draw on and a list of
 * controls. Callers give and get positions and sizes in twips, converted both ways with the
 * toolkit's screen. Events go out through the toolkit's Deliver, and the toolkit is told when the
 * form is created, unloaded and destroyed. Load has to come before Unload, which otherwise does
 * nothing.
 */
#include "HeadlessForm.h"

#include "Colours.h"
#include "Error.h"
#include "HeadlessToolkit.h"
#include "Numbers.h"

namespace headless {

using toolkit::RoundToInt32;

// The pixel sizes must be initialised before image_, which is created with them. The toolkit hears
// of the form only after its controls have been built.
HeadlessForm::HeadlessForm(HeadlessToolkit& toolkit, const toolkit::FormLayout& layout,
                           toolkit::HWND handle)
    : toolkit_(toolkit),
      layout_(layout),
      handle_(handle),
      widthPx_(ToPixels(layout.width, toolkit.TheScreen().TwipsPerPixelX())),
      heightPx_(ToPixels(layout.height, toolkit.TheScreen().TwipsPerPixelY())),
      image_(widthPx_, heightPx_, toolkit::ResolveColour(layout.backColour)) {
  const toolkit::Screen& screen = toolkit.TheScreen();
  for (const toolkit::ControlLayout& control : layout.controls) {
    const toolkit::ControlProperties properties(control, layout.fontSize, screen.TwipsPerPixelX(),
                                                screen.TwipsPerPixelY());
    switch (control.kind) {
      case toolkit::ControlKind::Label:
        controls_.push_back(std::make_unique<HeadlessLabel>(control, properties));
        static_cast<HeadlessLabel&>(*controls_.back()).SetCaption(control.caption);
        break;
      case toolkit::ControlKind::Button:
        controls_.push_back(std::make_unique<HeadlessButton>(toolkit, control, properties));
        break;
      case toolkit::ControlKind::Timer:
        controls_.push_back(std::make_unique<HeadlessTimer>(toolkit, control, properties));
        break;
    }
  }
  toolkit_.FormCreated(*this);
}

HeadlessForm::~HeadlessForm() {
  toolkit_.FormDestroyed(*this);
}

int HeadlessForm::ToPixels(float twips, float twipsPerPixel) const {
  return RoundToInt32(toolkit::Real(twips) / twipsPerPixel);
}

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
  leftPx_ = ToPixels(twips, toolkit_.TheScreen().TwipsPerPixelX());
}
void HeadlessForm::SetTop(float twips) {
  topPx_ = ToPixels(twips, toolkit_.TheScreen().TwipsPerPixelY());
}
// The image has to follow a change of size, or it would keep the old dimensions; moving the form
// leaves it alone.
void HeadlessForm::SetWidth(float twips) {
  widthPx_ = ToPixels(twips, toolkit_.TheScreen().TwipsPerPixelX());
  image_.Resize(widthPx_, heightPx_);
}
void HeadlessForm::SetHeight(float twips) {
  heightPx_ = ToPixels(twips, toolkit_.TheScreen().TwipsPerPixelY());
  image_.Resize(widthPx_, heightPx_);
}

std::vector<toolkit::Control*> HeadlessForm::Controls() {
  std::vector<toolkit::Control*> all;
  for (const auto& control : controls_) all.push_back(control.get());
  return all;
}

// Compares names exactly and returns the first match; an unknown name throws, so callers need no
// null check.
HeadlessControl& HeadlessForm::ControlNamed(std::string_view name) {
  for (const auto& control : controls_) {
    if (control->Name() == name) return *control;
  }
  throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                              "no control \"" + std::string(name) + "\"");
}

// A control of the right name but the wrong kind throws as well, as when LabelNamed is asked for a
// button.
template <class Kind>
Kind& HeadlessForm::Named(std::string_view name) {
  auto* control = dynamic_cast<Kind*>(&ControlNamed(name));
  if (control == nullptr) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                                "control \"" + std::string(name) + "\" is of another kind");
  }
  return *control;
}

toolkit::Label& HeadlessForm::LabelNamed(std::string_view name) {
  return Named<HeadlessLabel>(name);
}
toolkit::Button& HeadlessForm::ButtonNamed(std::string_view name) {
  return Named<HeadlessButton>(name);
}
toolkit::Timer& HeadlessForm::TimerNamed(std::string_view name) {
  return Named<HeadlessTimer>(name);
}
HeadlessButton& HeadlessForm::Button(std::string_view name) {
  return Named<HeadlessButton>(name);
}

// Coordinates are only rounded, not divided by twips per pixel, so they count as pixels here.
void HeadlessForm::Line(float x1, float y1, float x2, float y2, std::uint32_t colour) {
  image_.Line(RoundToInt32(x1), RoundToInt32(y1), RoundToInt32(x2), RoundToInt32(y2),
              toolkit::ResolveColour(colour));
  ++linesDrawn_;
}

void HeadlessForm::Load() {
  // Set before the handler runs, so that an Unload from inside it is not ignored.
  loaded_ = true;
  toolkit_.Deliver(layout_.name, "Load", onLoad_);
}

void HeadlessForm::Unload() {
  if (!loaded_) return;
  toolkit_.Record(layout_.name + ".Unload");
  // Cleared before Terminate is delivered, so a handler that calls Unload again returns at the
  // check above instead of recursing.
  loaded_ = false;
  shown_ = false;
  toolkit_.Deliver(layout_.name, "Terminate", onTerminate_);
  toolkit_.FormUnloaded(*this);
}

}  // namespace headless
