#pragma once

#include <string>

#include "platform/win32/Win32Control.h"

namespace win32 {

// A windowless label: its text in the GUI font, in the button-text colour, over whatever lies
// beneath, aligned as laid out and clipped to its rectangle.
class Win32Label : public Win32Control, public toolkit::Label {
 public:
  Win32Label(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
             ControlHost& host);

  const std::string& Caption() const override { return caption_; }
  // Repaints the label's rectangle only, and only when the text changes.
  void SetCaption(std::string_view text) override;

  void Paint(HDC dc) const override;

 private:
  std::string caption_;
  std::wstring shown_;  // the caption as the system draws it
  UINT alignment_;      // DrawText's horizontal alignment flag
};

}  // namespace win32
