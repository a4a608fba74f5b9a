// The window kit drawn with Qt Widgets.
//
// Forms are real top-level windows and their controls real widgets at the
// kit's pixel places; what the user does reaches the model through the
// kit's UserInput, as under the scripted backend. Modal windows run a
// nested message loop; message boxes are Qt's, in Spanish; the clipboard,
// the cursor, the desktop size and the clock are the application's.
//
// Making the backend makes the QApplication when none runs yet (it then
// lives until the process ends), loads Qt's Spanish translation, makes
// Spanish the locale of dates and calendars and sets Arial 9 points as the
// default font. One backend serves one kit.
#pragma once

#include <memory>

#include "platform/window/backend.h"

class QWidget;

namespace dz::window {

class QtBackend : public Backend {
 public:
  QtBackend();
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  // The window of a shown form and the widget of one of its controls;
  // nullptr when not shown.
  QWidget* window(const Form& form) const;
  QWidget* widget(const Control& control) const;

  void attach(Kit& kit) override;
  void show_form(Form& form) override;
  void close_form(Form& form) override;
  void form_changed(Form& form, Property what) override;
  void control_changed(Control& control, Property what) override;
  void run_loop(Form& form) override;
  bool message_box(const MessageBox& box) override;
  bool process_pending() override;  // every 5 ms at most, at once after a change
  void set_cursor(Cursor cursor) override;
  Size desktop_size() override;
  std::string clipboard_text() override;
  void set_clipboard_text(std::string_view text) override;
  int text_width(const Font& font, std::string_view text) override;
  long long now_ms() override;
  void wait_ms(int milliseconds) override;
  std::string version_text() override;  // "dz::window sobre Qt 6.4.2"

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dz::window
