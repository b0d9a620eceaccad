#pragma once

#include <functional>
#include <string>

#include "platform/win32/Win32Control.h"
#include "toolkit/kit/PushButtonPress.h"

namespace win32 {

// A windowless push button in the graphical style: its face in its own back colour (the button
// face colour otherwise), a raised 3D edge that sinks while it is held down with the pointer on
// it, and its caption centred. The form routes the mouse to it.
class Win32Button : public Win32Control, public toolkit::Button {
 public:
  Win32Button(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
              ControlHost& host);

  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  void OnClick(std::function<void()> handler) override { onClick_ = std::move(handler); }

  // Whether a press at client point `at` is the button's: only while visible and enabled.
  bool Takes(POINT at) const;
  // The mouse button went down on it, moved with it held, and came up, by the one push-button
  // rule; Release delivers Click when it comes up on the button.
  void Press();
  void Track(POINT at);
  void Release(POINT at);
  // The press ends without a click (the capture was lost).
  void Cancel();

  void Paint(HDC dc) const override;

 private:
  std::wstring caption_;
  COLORREF face_;
  bool visible_ = true;
  bool enabled_ = true;
  toolkit::PushButtonPress press_;
  std::function<void()> onClick_;
};

}  // namespace win32
