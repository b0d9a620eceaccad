#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace toolkit {

enum class ControlKind { Timer, Button, Label };
enum class Alignment { Left, Right, Center };

// One control as laid out. Geometry is in twips, relative to the form's client area.
struct ControlLayout {
  std::string name{};
  ControlKind kind = ControlKind::Label;
  float left = 0;
  float top = 0;
  float width = 0;  // a timer has no size
  float height = 0;
  std::string caption{};
  Alignment alignment = Alignment::Left;
  bool transparent = false;      // a label that paints no background of its own
  std::uint32_t backColour = 0;  // 0x00BBGGRR; the face of a graphical-style button
  bool graphicalStyle = false;   // a button painted in its own back colour
  std::int32_t interval = 0;     // a timer's interval in milliseconds
  bool enabled = true;           // a timer starts disabled when false
  // Where assistive technology finds the control among the others, from 0; -1 for a control
  // it does not list (a timer).
  std::int16_t tabIndex = -1;
  // The label whose caption names this control for assistive technology ("X:"), or none.
  std::string labelledBy{};
};

// A form as laid out: what the toolkit builds the window and its controls from.
struct FormLayout {
  std::string name;
  std::string title;             // shown by nothing while there is no title bar
  std::int16_t borderStyle = 0;  // 0: no frame and no title bar
  bool showInTaskbar = false;
  std::uint32_t backColour = 0;  // 0x00BBGGRR
  float width = 0;               // outer size in twips
  float height = 0;
  float fontSize = 8;  // the default font's size in points
  // The window's icon for task switchers: for each image its width, its height, then its pixels
  // as 0xAARRGGBB, rows from the top. Empty for none.
  std::span<const std::uint32_t> icon{};
  std::vector<ControlLayout> controls;
};

}  // namespace toolkit
