/*
 * Describes a form that is only numbers, flags and pixels. The interface speaks twips for position
 * and size, while the members hold pixels and the accessors for tests hand those out directly.
 * Handlers are stored until Load, Unload or a display change delivers them through the toolkit.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessControls.h"
#include "platform/headless/PixelStore.h"
#include "toolkit/Form.h"
#include "toolkit/Layout.h"

namespace headless {

class HeadlessToolkit;

// A form held in memory: geometry in whole pixels, its controls, and its persistent drawing in a
// pixel store of the client area. Must not outlive its toolkit.
class HeadlessForm : public toolkit::Form {
 public:
  // The layout is copied, so the caller's need not outlive the call; the toolkit is kept by
  // reference.
  HeadlessForm(HeadlessToolkit& toolkit, const toolkit::FormLayout& layout, toolkit::HWND handle);
  ~HeadlessForm() override;

  float Left() const override;
  float Top() const override;
  float Width() const override;
  float Height() const override;
  void SetLeft(float twips) override;
  void SetTop(float twips) override;
  void SetWidth(float twips) override;
  void SetHeight(float twips) override;

  // Nothing to switch: the scale sizes and Line work in pixels from the start.
  void SetScaleModePixels() override {}
  float ScaleWidth() const override { return static_cast<float>(widthPx_); }
  float ScaleHeight() const override { return static_cast<float>(heightPx_); }

  std::int16_t BorderStyle() const override { return layout_.borderStyle; }
  toolkit::HWND Handle() const override { return handle_; }

  std::vector<toolkit::Control*> Controls() override;
  toolkit::Label& LabelNamed(std::string_view name) override;
  toolkit::Button& ButtonNamed(std::string_view name) override;
  toolkit::Timer& TimerNamed(std::string_view name) override;

  void Line(float x1, float y1, float x2, float y2, std::uint32_t colour) override;
  void Unload() override;
  // Holds one handler; a later call replaces it. OnTerminate does the same.
  void OnLoad(std::function<void()> handler) override { onLoad_ = std::move(handler); }
  void OnTerminate(std::function<void()> handler) override { onTerminate_ = std::move(handler); }

  // For the toolkit and for tests.
  const std::string& Name() const { return layout_.name; }
  void Load();
  // Sets the flag alone, without checking that the form is loaded; Unload clears it.
  void Show() { shown_ = true; }
  bool Shown() const { return shown_; }
  bool Loaded() const { return loaded_; }
  bool TopMost() const { return topMost_; }
  void SetTopMostFlag(bool topMost) { topMost_ = topMost; }
  // Geometry as the screen shows it, in pixels.
  int LeftPx() const { return leftPx_; }
  int TopPx() const { return topPx_; }
  int WidthPx() const { return widthPx_; }
  int HeightPx() const { return heightPx_; }
  const PixelStore& Image() const { return image_; }
  int LinesDrawn() const { return linesDrawn_; }
  HeadlessControl& ControlNamed(std::string_view name);
  const std::vector<HeadlessTimer*>& Timers() const { return timers_; }
  HeadlessButton& Button(std::string_view name);
  // Sets the border style, as another layout would have it.
  void SetBorderStyle(std::int16_t style) { layout_.borderStyle = style; }

 private:
  HeadlessToolkit& toolkit_;
  // The form's own copy, which RestoreLayout reads. SetBorderStyle changes it for this form only.
  toolkit::FormLayout layout_;
  toolkit::HWND handle_;
  int leftPx_ = 0;
  int topPx_ = 0;
  // Both sizes must stay declared above `image_`: members are initialised in this order, and the
  // image is built from them.
  int widthPx_;
  int heightPx_;
  PixelStore image_;
  // Owns all the controls, timers included, in layout order, which RestoreLayout relies on.
  std::vector<std::unique_ptr<HeadlessControl>> controls_;
  // Points into `controls_` and owns nothing, so a control removed there would have to go here
  // too.
  std::vector<HeadlessTimer*> timers_;
  std::function<void()> onLoad_;
  std::function<void()> onTerminate_;
  bool loaded_ = false;
  bool shown_ = false;
  bool topMost_ = false;
  // Counts calls of Line, wherever the line falls.
  int linesDrawn_ = 0;
};

}  // namespace headless
