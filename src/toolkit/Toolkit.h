#pragma once

#include <memory>

#include "toolkit/AppInfo.h"
#include "toolkit/Clock.h"
#include "toolkit/Form.h"
#include "toolkit/Layout.h"
#include "toolkit/Locale.h"
#include "toolkit/Screen.h"
#include "toolkit/WindowManager.h"

namespace toolkit {

// A platform backend: builds forms, runs the event loop and gives the strip everything it reads
// from its surroundings.
class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // Builds a window and its controls from the layout; the window is not shown yet.
  virtual std::unique_ptr<Form> CreateForm(const FormLayout& layout) = 0;

  // Runs Load of the start form, shows it and delivers events until no window is left or a
  // handler leaves an error. Returns the program's exit status: 0, or 1 after such an error.
  virtual int Run(Form& startForm) = 0;

  // The screen the strip is fitted to.
  virtual Screen& TheScreen() = 0;
  // The local date and time, the strip's only source of them.
  virtual Clock& TheClock() = 0;
  // The window manager's cursor and stacking calls.
  virtual WindowManager& User32() = 0;
  // The user's locale, for date and time formatting.
  virtual const LocaleInfo& UserLocale() const = 0;
  // The program's name and version, as given when the toolkit was created.
  virtual const AppInfo& App() const = 0;
  // Whether assistive technology reads the program's windows now, seen or not.
  virtual bool ServesAccessible() const = 0;
};

}  // namespace toolkit
