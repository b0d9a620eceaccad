/*
 * Builds the strip's window from a fixed layout and ties its events to the strip logic. The
 * constructor creates the form, looks up its controls by name and bundles them with the shared
 * state into strip_, which RunStartup and RunTick then work on. Loading the form leads to
 * RunStartup, a timer event to RunTick, and a click on the exit button to Exit. The lookup is by
 * string at run time, so a control renamed in the layout must be renamed in the constructor too.
 */
#include "MainForm.h"

#include "AppConstants.h"
#include "OnTopAPI.h"
#include "SlideController.h"
#include "Startup.h"

using toolkit::Alignment;
using toolkit::ControlKind;

// The timer is laid out disabled, so no tick comes until something enables it. The button ends at
// 4620 + 915 = 5535 of 5610 twips, five pixels short of the right edge.
toolkit::FormLayout MainForm::Layout() {
  toolkit::FormLayout layout;
  layout.name = "MainForm";
  layout.title = "peekstrip";
  layout.borderStyle = 0;
  layout.showInTaskbar = false;
  layout.persistentDrawing = true;
  // The lowest byte is red, so the button's 0x0080C0FF is red 255, green 192, blue 128.
  layout.backColour = 0x00C0E0FF;  // red 255, green 224, blue 192
  layout.width = 5610;             // 374 x 52 pixels at 15 twips per pixel
  layout.height = 780;
  // Geometry in twips, relative to the client area; labels are transparent over the back colour.
  layout.controls = {
      {.name = "ClockTimer", .kind = ControlKind::Timer, .left = 3570, .top = 180,
       .interval = 100, .enabled = false},
      {.name = "ExitButton", .kind = ControlKind::Button, .left = 4620, .top = 480, .width = 915,
       .height = 255, .caption = "Exit", .backColour = 0x0080C0FF, .graphicalStyle = true,
       .tabIndex = 0},
      {.name = "YPos", .kind = ControlKind::Label, .left = 420, .top = 510, .width = 645,
       .height = 225, .alignment = Alignment::Left, .transparent = true, .tabIndex = 7},
      {.name = "XPos", .kind = ControlKind::Label, .left = 420, .top = 330, .width = 645,
       .height = 225, .alignment = Alignment::Left, .transparent = true, .tabIndex = 6},
      {.name = "Label2", .kind = ControlKind::Label, .left = 150, .top = 510, .width = 225,
       .height = 225, .caption = "Y:", .alignment = Alignment::Right, .transparent = true,
       .tabIndex = 5},
      {.name = "Label1", .kind = ControlKind::Label, .left = 150, .top = 330, .width = 225,
       .height = 225, .caption = "X:", .alignment = Alignment::Right, .transparent = true,
       .tabIndex = 4},
      {.name = "TimeLabel", .kind = ControlKind::Label, .left = 4380, .top = 270, .width = 1095,
       .height = 195, .caption = "Time", .alignment = Alignment::Right, .transparent = true,
       .tabIndex = 3},
      {.name = "DateLabel", .kind = ControlKind::Label, .left = 4380, .top = 60, .width = 1095,
       .height = 195, .caption = "Date", .alignment = Alignment::Right, .transparent = true,
       .tabIndex = 2},
      {.name = "VersionLabel", .kind = ControlKind::Label, .left = 150, .top = 90, .width = 2445,
       .height = 255, .caption = "Ver.", .alignment = Alignment::Left, .transparent = true,
       .tabIndex = 1},
  };
  return layout;
}

// form_ has to be initialised before strip_, which is filled from its controls. The callbacks hold
// this object's address, and one holds a reference to the toolkit, so the object must not move and
// the toolkit must outlive it.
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
             .state = state_,
             .thinBorder = ThinBorder,
             .exitButtonSwitch = [this] { ExitButtonSwitch(); },
             .setTopMost = [&toolkit](toolkit::HWND hwnd, bool topMost) {
               SetTopMost(toolkit.User32(), hwnd, topMost);
             }} {
  form_->OnLoad([this] { RunStartup(strip_); });
  strip_.clockTimer.OnTimer([this] { RunTick(strip_); });
  form_->ButtonNamed("ExitButton").OnClick([this] { Exit(); });
  form_->OnTerminate([] {});
}

void MainForm::ExitButtonSwitch() {
  toolkit::Button& exitButton = form_->ButtonNamed("ExitButton");
  if (HideExitButton) {
    exitButton.SetVisible(false);
    exitButton.SetEnabled(false);
  } else {
    exitButton.SetVisible(true);
    exitButton.SetEnabled(true);
  }
}

void MainForm::Exit() {
  // The timer stops first, so no tick can run between the click and the end.
  strip_.clockTimer.SetEnabled(false);
  // On the headless form this delivers Terminate, and a repeated call does nothing.
  form_->Unload();
}
