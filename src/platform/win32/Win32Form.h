#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/win32/ControlHost.h"
#include "platform/win32/FormImage.h"
#include "platform/win32/GuiFont.h"
#include "platform/win32/Win32Control.h"
#include "toolkit/Form.h"
#include "toolkit/Layout.h"

namespace win32 {

class Win32Button;
class Win32Toolkit;

// A form on a popup tool window: no frame, no task-bar button, always on top, never activated.
// Geometry is kept in whole pixels; the window shows nothing until the toolkit runs it. Must not
// outlive its toolkit.
class Win32Form : public toolkit::Form, private ControlHost {
 public:
  Win32Form(Win32Toolkit& toolkit, const toolkit::FormLayout& layout);
  ~Win32Form() override;
  Win32Form(const Win32Form&) = delete;
  Win32Form& operator=(const Win32Form&) = delete;

  float Left() const override;
  float Top() const override;
  float Width() const override;
  float Height() const override;
  void SetLeft(float twips) override;
  void SetTop(float twips) override;
  void SetWidth(float twips) override;
  void SetHeight(float twips) override;

  void SetScaleModePixels() override {}
  float ScaleWidth() const override { return static_cast<float>(width_); }
  float ScaleHeight() const override { return static_cast<float>(height_); }

  std::int16_t BorderStyle() const override { return layout_.borderStyle; }
  toolkit::HWND Handle() const override { return handle_; }

  std::vector<toolkit::Control*> Controls() override;
  toolkit::Label& LabelNamed(std::string_view name) override;
  toolkit::Button& ButtonNamed(std::string_view name) override;
  toolkit::Timer& TimerNamed(std::string_view name) override;

  void Line(float x1, float y1, float x2, float y2, std::uint32_t colour) override;
  void Unload() override;
  void OnLoad(std::function<void()> handler) override { onLoad_ = std::move(handler); }
  void OnTerminate(std::function<void()> handler) override { onTerminate_ = std::move(handler); }

  // For the toolkit: Load runs the Load event, Show shows the window without activating it.
  void Load();
  void Show();

 private:
  static LRESULT CALLBACK WindowProcedure(::HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam);
  LRESULT Handle(::HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void Destroyed();
  void MouseDown(POINT at);
  void MouseMove(POINT at);
  void MouseUp(POINT at);
  void Timer(UINT_PTR id);

  // Moves and sizes the window to the pixels given; the geometry follows what the system did.
  void Place(int left, int top, int width, int height);

  // ControlHost.
  ::HWND Window() const override { return window_; }
  void Invalidate(const RECT& area) override;
  void Deliver(const std::string& object, const char* event,
               const std::function<void()>& handler) override;
  HFONT FontAtPoints(float points) override { return fonts_.AtPoints(points); }

  Win32Toolkit& toolkit_;
  toolkit::FormLayout layout_;
  int left_ = 0;
  int top_ = 0;
  int width_;
  int height_;
  FormImage image_;
  FontCache fonts_;
  ::HWND window_ = nullptr;
  toolkit::HWND handle_ = 0;
  std::vector<std::unique_ptr<Win32Control>> controls_;
  Win32Button* pressed_ = nullptr;  // the button the mouse went down on, while it is held
  std::function<void()> onLoad_;
  std::function<void()> onTerminate_;
};

}  // namespace win32
