#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/WindowManager.h"

namespace toolkit {

// A top-level window built from a FormLayout. Its position and size are in twips; its drawing
// scale, the controls' geometry and drawing coordinates are in pixels.
class Form {
 public:
  virtual ~Form() = default;

  // Outer geometry in twips. A set takes effect at once; a get returns the value in force,
  // which the toolkit may have rounded to whole pixels.
  virtual float Left() const = 0;
  virtual float Top() const = 0;
  virtual float Width() const = 0;
  virtual float Height() const = 0;
  virtual void SetLeft(float twips) = 0;
  virtual void SetTop(float twips) = 0;
  virtual void SetWidth(float twips) = 0;
  virtual void SetHeight(float twips) = 0;

  // Makes pixels the unit of the drawing scale and of the controls' geometry.
  virtual void SetScaleModePixels() = 0;
  // The client area's size in the drawing scale; its top-left corner is (0, 0).
  virtual float ScaleWidth() const = 0;
  virtual float ScaleHeight() const = 0;

  // 0 when the window has no frame and no title bar.
  virtual std::int16_t BorderStyle() const = 0;

  // The handle the window manager knows the window by.
  virtual HWND Handle() const = 0;

  // Every control of the form, in layout order.
  virtual std::vector<Control*> Controls() = 0;
  // The control of that name and kind; raises ToolkitFailure when there is none.
  virtual Label& LabelNamed(std::string_view name) = 0;
  virtual Button& ButtonNamed(std::string_view name) = 0;
  virtual Timer& TimerNamed(std::string_view name) = 0;

  // Draws a straight line from (x1, y1) up to but not including (x2, y2), in drawing-scale
  // coordinates, in `colour` (0x00BBGGRR, or a system colour with the high bit set). The line
  // goes into the form's persistent image and stays through every repaint.
  virtual void Line(float x1, float y1, float x2, float y2, std::uint32_t colour) = 0;

  // Closes and destroys the window; Terminate fires, and with no window left the program ends.
  virtual void Unload() = 0;

  // Load runs once, before the window is first shown; Terminate when the window is destroyed.
  virtual void OnLoad(std::function<void()> handler) = 0;
  virtual void OnTerminate(std::function<void()> handler) = 0;
};

}  // namespace toolkit
