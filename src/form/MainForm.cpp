#include "form/MainForm.h"

#include "form/AppConstants.h"
#include "resources/icon/WindowIcon.h"
#include "strip/Rest.h"
#include "strip/SlideController.h"
#include "strip/Startup.h"

using toolkit::Alignment;
using toolkit::ControlKind;
using toolkit::ControlLayout;

namespace {

// Layout geometry is in twips, relative to the client area.
ControlLayout TimerAt(const char* name, float left, float top, std::int32_t interval) {
  // The timer starts disabled, so no tick comes until something enables it. The interval is in
  // milliseconds.
  return {.name = name,
          .kind = ControlKind::Timer,
          .left = left,
          .top = top,
          .interval = interval,
          .enabled = false};
}

ControlLayout GraphicalButtonAt(const char* name, float left, float top, float width, float height,
                                const char* caption, std::uint32_t backColour,
                                std::int16_t tabIndex) {
  return {.name = name,
          .kind = ControlKind::Button,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .caption = caption,
          .backColour = backColour,
          .graphicalStyle = true,
          .tabIndex = tabIndex};
}

// Labels paint no background: the back colour and the bevel show through.
// A screen reader names a label by the caption label given, if any ("X:" for a coordinate).
ControlLayout TransparentLabelAt(const char* name, float left, float top, float width, float height,
                                 const char* caption, Alignment alignment, std::int16_t tabIndex,
                                 const char* labelledBy = "") {
  return {.name = name,
          .kind = ControlKind::Label,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .caption = caption,
          .alignment = alignment,
          .transparent = true,
          .tabIndex = tabIndex,
          .labelledBy = labelledBy};
}

}  // namespace

toolkit::FormLayout MainForm::Layout() {
  toolkit::FormLayout layout;
  layout.name = "MainForm";
  layout.title = "peekstrip";
  layout.borderStyle = 0;
  layout.showInTaskbar = false;
  layout.backColour = 0x00C0E0FF;  // red 255, green 224, blue 192
  layout.width = 5610;             // 374 x 52 pixels at 15 twips per pixel
  layout.height = 780;
  layout.icon = resources::WindowIcon;
  // clang-format off
  layout.controls = {
      //                  name            left   top  width height caption  colour / alignment  tab
      TimerAt(           "ClockTimer",    3570,  180,  /* interval */ 100),
      GraphicalButtonAt( "ExitButton",    4620,  480,   915,  255, "Exit",  0x0080C0FF,         0),
      TransparentLabelAt("YPos",           420,  510,   645,  225, "",      Alignment::Left,    7, "Label2"),
      TransparentLabelAt("XPos",           420,  330,   645,  225, "",      Alignment::Left,    6, "Label1"),
      TransparentLabelAt("Label2",         150,  510,   225,  225, "Y:",    Alignment::Right,   5),
      TransparentLabelAt("Label1",         150,  330,   225,  225, "X:",    Alignment::Right,   4),
      TransparentLabelAt("TimeLabel",     4380,  270,  1095,  195, "Time",  Alignment::Right,   3),
      TransparentLabelAt("DateLabel",     4380,   60,  1095,  195, "Date",  Alignment::Right,   2),
      TransparentLabelAt("VersionLabel",   150,   90,  2445,  255, "Ver.",  Alignment::Left,    1),
  };
  // clang-format on
  return layout;
}

MainForm::MainForm(toolkit::Toolkit& toolkit)
    : form_(toolkit.CreateForm(Layout())),
      strip_{.toolkit = toolkit,
             .form = *form_,
             .clockTimer = form_->TimerNamed("ClockTimer"),
             .versionLabel = form_->LabelNamed("VersionLabel"),
             .dateLabel = form_->LabelNamed("DateLabel"),
             .timeLabel = form_->LabelNamed("TimeLabel"),
             .xPos = form_->LabelNamed("XPos"),
             .yPos = form_->LabelNamed("YPos"),
             .exitButton = form_->ButtonNamed("ExitButton"),
             .state = state_,
             .readings = readings_,
             .thinBorder = ThinBorder,
             .hideExitButton = HideExitButton} {
  form_->OnLoad([this] { RunStartup(strip_); });
  form_->OnDisplayChanged(
      [this](const toolkit::ScreenScale& before) { RefitToScreen(strip_, before); });
  strip_.clockTimer.OnTimer([this] {
    atRest_ = false;
    const TickStart start = TickStartOf(strip_);
    RunTick(strip_);
    atRest_ = AtRest(start, strip_);
  });
  // After a tick that left the strip at rest the timer may pass over the ticks that can only
  // repeat it.
  strip_.clockTimer.OnRest(
      [this](std::int64_t toNextTick) { return atRest_ ? TicksToPass(strip_, toNextTick) : 0; },
      [this](std::int32_t passed) { PassTicks(strip_, passed); });
  strip_.exitButton.OnClick([this] { Exit(); });
  form_->OnTerminate([] {});
}

void MainForm::Exit() {
  // The timer stops first, so no tick can run between the click and the end.
  strip_.clockTimer.SetEnabled(false);
  form_->Unload();
}
