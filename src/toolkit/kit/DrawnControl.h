#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "toolkit/Controls.h"
#include "toolkit/Layout.h"
#include "toolkit/kit/ControlProperties.h"
#include "toolkit/kit/FontFit.h"
#include "toolkit/kit/PixelGeometry.h"
#include "toolkit/kit/PixelPainter.h"
#include "toolkit/kit/TimerGrid.h"

namespace toolkit {

// The form, as its controls see it.
class ControlHost {
 public:
  // Something in `area` of the form looks different: the host repaints at least that much.
  virtual void Redraw(const PixelRect& area) = 0;
  // The time the form's event loop counts its timers in.
  virtual Deadline Now() const = 0;
  // A control's text changed from `before`, for assistive technology.
  virtual void CaptionChanged(const class DrawnControl& control, std::string_view before) = 0;
  // A control's box, its font size or the texts it may show changed: its text is fitted again.
  virtual void TextRoomChanged() = 0;
  // A control was shown or hidden, for assistive technology.
  virtual void VisibilityChanged(const DrawnControl& control) = 0;

 protected:
  ~ControlHost() = default;
};

// What every control that the backend draws itself shares: its name, its properties and its
// place on the form, which it repaints when a property changes.
class DrawnControl : public virtual Control {
 public:
  DrawnControl(const ControlLayout& layout, const ControlProperties& properties, ControlHost& host);

  const std::string& Name() const override { return name_; }
  double GetProperty(std::string_view name) const override { return properties_.Get(name); }
  void SetProperty(std::string_view name, double value) override;

  // Takes the geometry and font size of the layout again, as the form was built.
  void RestoreProperties(const ControlProperties& properties);

  // From now on the control refuses every write of that property with ToolkitFailure, as a
  // platform's control may refuse a value: the seam the tests of failure skipping use.
  void RefuseProperty(std::string_view name) { refused_.emplace(name); }

  // Where the control lies on the form, fractional as its properties say. Its text is placed
  // in this box, so that a surface whose pixels are finer than the form's rounds it on them.
  const ControlBox& Box() const { return box_; }
  // The pixels the control covers on the form; none for a timer. Both are kept from the last
  // change of a property, since every repaint asks every control.
  const PixelRect& Area() const { return area_; }
  // Paints the control over the form's background; the painter is clipped to what is repainted.
  virtual void Paint(PixelPainter& painter) const = 0;

  // What the control's text keeps to on `screen`; none for a control that shows no text.
  virtual std::optional<TextRoom> Room(const ScreenMetrics&) const { return std::nullopt; }
  // Where the form's font fit put the control's text.
  void PlaceText(const TextPlace& place) { textPlace_ = place; }
  const TextPlace& PlacedText() const { return textPlace_; }

 protected:
  float FontSize() const { return properties_.FontSize(); }
  void Redraw() { host_.Redraw(area_); }
  ControlHost& Host() const { return host_; }

 private:
  // Takes the box and the area from the properties.
  void Place();

  std::string name_;
  ControlProperties properties_;
  ControlHost& host_;
  ControlBox box_;
  PixelRect area_;
  TextPlace textPlace_;
  std::set<std::string, std::less<>> refused_;
};

}  // namespace toolkit
