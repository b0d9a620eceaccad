#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/Driver.h"
#include "toolkit/Form.h"
#include "toolkit/Layout.h"
#include "toolkit/kit/AccessibleTree.h"
#include "toolkit/kit/DrawnControl.h"
#include "toolkit/kit/DrawnTimer.h"
#include "toolkit/kit/FontFit.h"
#include "toolkit/kit/FormControls.h"
#include "toolkit/kit/FormImage.h"
#include "toolkit/kit/HandlerDelivery.h"
#include "toolkit/kit/ScreenSnapshot.h"

namespace toolkit {

class DrawnForm;

// The program's one form while it has a window, so the driver's events and the window manager's
// calls find it; the program ends once it is gone.
class FormSlot {
 public:
  // Raises ToolkitFailure while a form has a window: the program shows one.
  void ExpectEmpty() const;
  void Hold(DrawnForm& form) { form_ = &form; }
  void Release() { form_ = nullptr; }
  DrawnForm* Form() const { return form_; }
  bool Empty() const { return form_ == nullptr; }

 private:
  DrawnForm* form_ = nullptr;
};

// What a form needs of the toolkit that made it. The form must not outlive them.
struct FormServices {
  Driver& driver;
  const ScreenSnapshot& screen;  // the loop's, shared by every reader of the screen
  HandlerDelivery& delivery;
  FormSlot& slot;
};

// The toolkit's form, over any driver: geometry in whole window pixels relative to the screen,
// read and set in twips; the drawn controls; and two images of the client area. The persistent
// image holds the back colour and every line drawn; the frame is the persistent image with the
// controls painted over it, and is what the driver presents. What changed is gathered into one
// rectangle that PaintChanges repaints and presents in one pass.
class DrawnForm final : public Form, private ControlHost {
 public:
  // Makes the window, not shown. Raises ToolkitFailure for a layout the images or the driver
  // cannot hold.
  DrawnForm(const FormServices& services, const FormLayout& layout);
  ~DrawnForm() override;
  DrawnForm(const DrawnForm&) = delete;
  DrawnForm& operator=(const DrawnForm&) = delete;

  float Left() const override;
  float Top() const override;
  float Width() const override;
  float Height() const override;
  void SetLeft(float twips) override;
  void SetTop(float twips) override;
  void SetWidth(float twips) override;
  void SetHeight(float twips) override;

  void RestoreLayout() override;
  // Window pixels are the only drawing scale there is.
  void SetScaleModePixels() override {}
  float ScaleWidth() const override { return static_cast<float>(width_); }
  float ScaleHeight() const override { return static_cast<float>(height_); }

  std::int16_t BorderStyle() const override { return layout_.borderStyle; }
  // The one window there is goes by one handle.
  HWND Handle() const override { return 1; }

  std::vector<Control*> Controls() override { return controls_.Pointers(); }
  Label& LabelNamed(std::string_view name) override { return controls_.LabelNamed(name); }
  Button& ButtonNamed(std::string_view name) override { return controls_.ButtonNamed(name); }
  Timer& TimerNamed(std::string_view name) override { return controls_.TimerNamed(name); }

  void Line(float x1, float y1, float x2, float y2, std::uint32_t colour) override;
  void Unload() override;
  void OnLoad(std::function<void()> handler) override { onLoad_ = std::move(handler); }
  void OnTerminate(std::function<void()> handler) override { onTerminate_ = std::move(handler); }
  void OnDisplayChanged(std::function<void(const ScreenScale&)> handler) override {
    onDisplayChanged_ = std::move(handler);
  }

  // For the toolkit's loop and window-manager calls.
  const std::string& Name() const { return layout_.name; }
  const FormLayout& Layout() const { return layout_; }
  const FormControls& ControlList() const { return controls_; }
  // What assistive technology reads of the form, and the action it takes: the click of the
  // control at `id` in the layout, while the tree shows it.
  AccessibleTree& Accessible() { return accessible_; }
  void Invoke(std::size_t id);
  // Runs the Load handler; whether it succeeded.
  bool Load();
  bool Loaded() const { return loaded_; }
  // Shows the window with its frame painted.
  void Show();
  bool Shown() const { return shown_; }
  // The platform took the window away: a shown form shows it again, painted whole.
  void ShowAgain();
  void Raise();
  // In window pixels relative to the screen. Raises ToolkitFailure for a place or a size the
  // images or the driver cannot take; the window then stays as it was.
  void MoveTo(int x, int y);
  void ResizeTo(int width, int height);
  int LeftPx() const { return left_; }
  int TopPx() const { return top_; }
  int WidthPx() const { return width_; }
  int HeightPx() const { return height_; }
  const std::vector<DrawnTimer*>& Timers() const { return controls_.Timers(); }
  // Paints what changed since the last call onto the frame and presents what of it is on
  // screen, one rectangle, with what changed above the screen's top edge and has since come
  // into view; a form not shown keeps its changes until it is. The loop calls it before it
  // waits.
  void PaintChanges();
  // The screen has new figures in force, the scale before given: everything is painted anew
  // and DisplayChanged runs.
  void ScreenChanged(const ScreenScale& before);

  // The driver's events for this form's window.
  void Exposed(const PixelRect& area);
  void Moved(int x, int y) {
    left_ = x;
    top_ = y;
  }
  void Pressed(int x, int y) { controls_.Press(x, y); }
  void Dragged(int x, int y) { controls_.Drag(x, y); }
  void Released(int x, int y) { controls_.Release(x, y); }

  // What the tests look at: a control with its test seams, the persistent drawing, how many
  // lines it took, and the frame as last painted.
  DrawnControl& ControlNamed(std::string_view name) {
    return FindControl<DrawnControl>(controls_.All(), name);
  }
  const FormImage& Image() const { return persistent_; }
  int LinesDrawn() const { return linesDrawn_; }
  const FormImage& Frame() const { return frame_; }

 private:
  // ControlHost: an area to repaint, in window pixels.
  void Redraw(const PixelRect& area) override { damage_ = Unite(damage_, area); }
  Deadline Now() const override { return services_.driver.Now(); }
  void CaptionChanged(const DrawnControl& control, std::string_view before) override {
    accessible_.CaptionChanged(control, before);
  }
  void TextRoomChanged() override { textUnfitted_ = true; }
  // Fits the controls' text to their boxes again where something changed since the last fit,
  // repainting the controls whose text moves.
  void FitText();
  void VisibilityChanged(const DrawnControl& control) override {
    accessible_.VisibilityChanged(control);
  }

  const ScreenMetrics& Metrics() const { return services_.screen.Metrics(); }
  ScreenScale Twips() const { return TwipsOf(Metrics()); }
  void DeleteWindow();
  // The window's rows at or below the screen's top edge, in window pixels.
  PixelRect SeenRows() const;

  FormServices services_;
  FormLayout layout_;  // what RestoreLayout goes back to
  bool hasWindow_ = false;
  int left_ = 0;
  int top_ = 0;
  int width_;
  int height_;
  std::int32_t scalePer120_;  // the images' scale
  FormImage persistent_;
  FormImage frame_;
  PixelRect damage_;       // window pixels of the frame that are out of date
  PixelRect unpresented_;  // window pixels of the frame painted above the screen, not presented
  FormControls controls_;
  bool textUnfitted_ = true;
  AccessibleTree accessible_{*this};
  int linesDrawn_ = 0;
  bool loaded_ = false;
  bool shown_ = false;
  std::function<void()> onLoad_;
  std::function<void()> onTerminate_;
  std::function<void(const ScreenScale&)> onDisplayChanged_;
};

}  // namespace toolkit
