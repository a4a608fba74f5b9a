// The scripted backend: the kit without a display, for tests.
//
// A test says what "the user" does when a modal window opens
// (on_modal("WinBRcue1", [&](Form& f){ ... })): the script sets values,
// fires events and releases the window. Message boxes are recorded (icon,
// buttons, title, text); yes/no boxes take their answers, in order, from
// answer_box(); on_box() lets the test act as each box is shown, before its
// answer is taken (say, to let another process go). A modal window without
// a script, a yes/no box without an answer, or a modal window still open
// after its script are failures: they go to on_failure (default: print and
// abort), naming the window or the box's title and text.
//
// The main window's loop runs its script when one is registered, and
// otherwise returns at once, leaving the test to drive the window.
//
// The clock starts at 0 and moves only by wait_ms() and advance(), which
// fire the timers of shown forms as they fall due.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/backend.h"
#include "platform/window/kit.h"

namespace dz::window {

class ScriptedBackend : public Backend {
 public:
  using FormScript = std::function<void(Form&)>;
  // (row, column, current value) -> the value typed, or nothing for Escape.
  using CellScript = std::function<std::optional<Value>(int row, int column, const Value&)>;

  ScriptedBackend();

  // What the user does in a window (modal, or the main window's loop); it
  // stays registered for every later opening of that name.
  void on_modal(const std::string& form_name, FormScript script);
  // Queues the answer of the next yes/no box.
  void answer_box(bool yes);
  // Runs for every box from now on, before its answer is taken.
  void on_box(std::function<void(const MessageBox&)> action) { on_box_ = std::move(action); }
  const std::vector<MessageBox>& boxes() const { return boxes_; }
  void clear_boxes() { boxes_.clear(); }
  // Names of the windows opened modally (and main loops run), in order.
  const std::vector<std::string>& modal_log() const { return modal_log_; }
  void on_failure(std::function<void(const std::string&)> report);

  // The user, through the kit's input path (answers whether it was taken).
  bool click(Form& form, std::string_view control);
  bool type(Form& form, std::string_view control, const Value& value);
  bool type_text(Form& form, std::string_view control, std::string_view text);
  bool focus(Form& form, std::string_view control);
  bool press_enter(Form& form);
  bool press_tab(Form& form);
  bool press_escape(Form& form);
  bool close_box(Form& form);
  bool double_click(Form& form, std::string_view control);
  bool header_click(Form& form, std::string_view control, int column);
  bool menu_item(Form& form, std::string_view control, std::string_view caption);
  // Double-click on cell (row, column), then the value typed and Enter:
  // true when the value was stored.
  bool edit_cell(Grid& grid, int row, int column, const Value& value);
  // Double-click on a cell, then Escape: no check-after, nothing stored.
  bool escape_cell(Grid& grid, int row, int column);
  // Enter on the grid: walks the selected row's columns; `typed` gives the
  // value typed in each editor opened (a none Value for Enter with nothing
  // typed, nothing for Escape). Answers the columns whose editors opened,
  // in order.
  std::vector<int> press_enter_on_grid(Grid& grid, const CellScript& typed);

  void advance(long long milliseconds);
  // Something the user does while the program processes pending messages
  // (say, closing a window during a long loop): runs at the next
  // process_pending(), once.
  void on_pending(std::function<void()> action);

  // Environment.
  void set_desktop_size(Size size) { desktop_ = size; }
  Cursor cursor() const { return cursor_; }
  int pending_processed() const { return pending_processed_; }

  // Backend.
  void attach(Kit& kit) override { kit_ = &kit; }
  void show_form(Form& form) override;
  void close_form(Form& form) override;
  void form_changed(Form&, Property) override {}
  void control_changed(Control& control, Property what) override;
  void run_loop(Form& form) override;
  bool message_box(const MessageBox& box) override;
  bool process_pending() override;  // true when a pending action ran
  void set_cursor(Cursor cursor) override { cursor_ = cursor; }
  Size desktop_size() override { return desktop_; }
  std::string clipboard_text() override { return clipboard_; }
  void set_clipboard_text(std::string_view text) override { clipboard_ = std::string(text); }
  // 7 pixels a character at 9 points, in proportion for other sizes.
  int text_width(const Font& font, std::string_view text) override;
  long long now_ms() override { return now_; }
  void wait_ms(int milliseconds) override { advance(milliseconds); }

 private:
  void fail(const std::string& message);
  Kit& kit() const;
  void schedule(Timer& timer);

  Kit* kit_ = nullptr;
  std::map<std::string, FormScript> scripts_;  // by upper-cased name
  std::deque<bool> answers_;
  std::function<void(const MessageBox&)> on_box_;
  std::deque<std::function<void()>> pending_actions_;
  std::vector<MessageBox> boxes_;
  std::vector<std::string> modal_log_;
  std::function<void(const std::string&)> report_;
  std::map<Timer*, long long> timers_;  // next time each shown timer falls due
  Size desktop_{1024, 768};
  Cursor cursor_ = Cursor::Arrow;
  std::string clipboard_;
  long long now_ = 0;
  int pending_processed_ = 0;
};

}  // namespace dz::window
