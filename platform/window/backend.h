// The interface between the kit's model and what draws it.
//
// The model calls the backend to show and close forms, to reflect property
// changes of shown forms, to run message loops, show message boxes and for
// the machine's services (pending messages, cursor, desktop size,
// clipboard, text width, clock). User input comes back through the kit's
// UserInput (input.h), which runs the model's events.
//
// Text crosses this boundary in the program's character set, Windows-1252;
// a backend converts it where it meets the screen or the clipboard.
#pragma once

#include <string>
#include <string_view>

#include "platform/window/color.h"
#include "platform/window/control.h"
#include "platform/window/property.h"
#include "platform/window/system_colors.h"

namespace dz::window {

class Form;
class Kit;

enum class BoxIcon { None, Information, Stop, Exclamation, Question };
enum class BoxButtons { Ok, YesNo };

// A message box; every box stays on top. Lines are separated by CR LF.
struct MessageBox {
  BoxIcon icon = BoxIcon::Information;
  BoxButtons buttons = BoxButtons::Ok;
  std::string title;
  std::string text;
  bool operator==(const MessageBox&) const = default;
};

enum class Cursor { Arrow, Wait };

struct Size {
  int width = 0;
  int height = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The kit this backend serves; called once by the Kit's constructor.
  virtual void attach(Kit& kit) = 0;

  // Creates the form's window with all its controls and shows it. A modal
  // form's window blocks input to the others while it is shown.
  virtual void show_form(Form& form) = 0;
  // Removes the window of a released (or hidden) form.
  virtual void close_form(Form& form) = 0;
  // A property of a shown form or of one of its controls changed.
  virtual void form_changed(Form& form, Property what) = 0;
  virtual void control_changed(Control& control, Property what) = 0;

  // Runs the message loop until `form` is released (returns at once when
  // it already is).
  virtual void run_loop(Form& form) = 0;

  // Shows the box and waits for the user; true for OK or Yes. Yes is the
  // default button of a yes/no box.
  virtual bool message_box(const MessageBox& box) = 0;

  // Lets the windows handle what is pending. Called once per step of long
  // loops, so a call with nothing pending must cost next to nothing; a
  // backend may look only every few milliseconds, and at once after a
  // window or a control changed. True when it looked: only then can a
  // handler have run.
  virtual bool process_pending() = 0;
  virtual void set_cursor(Cursor cursor) = 0;
  virtual Size desktop_size() = 0;  // the primary screen, taskbar included
  virtual std::string clipboard_text() = 0;
  virtual void set_clipboard_text(std::string_view text) = 0;
  // Width in pixels of a text drawn in a font.
  virtual int text_width(const Font& font, std::string_view text) = 0;
  // A system colour by its index 0 to 28 (black for others); by default the
  // classic light scheme.
  virtual Color system_color(int index) { return default_system_color(index); }

  // The clock of timers and waits, in milliseconds from an arbitrary start.
  virtual long long now_ms() = 0;
  // Waits, keeping timers and windows alive.
  virtual void wait_ms(int milliseconds) = 0;

  // The name and version of the kit as drawn by this backend, for the
  // program's about box ("dz::window sobre Qt 6.4.2").
  virtual std::string version_text() { return "dz::window"; }
};

}  // namespace dz::window
