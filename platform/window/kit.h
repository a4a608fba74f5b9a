// The window kit: the program's one entry to windows.
//
// One Kit per program, passed around in the program's own state. It holds
// the forms by name (case ignored; a name is defined once at a time), the
// message boxes, the machine's services through its Backend, the "Enter
// moves to next" switch, the single-instance check, the run-time error
// handler and the shutdown hook that runs when the program ends.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/backend.h"
#include "platform/window/error_handler.h"
#include "platform/window/form.h"
#include "platform/window/input.h"
#include "platform/window/kit_error.h"
#include "platform/window/single_instance.h"

namespace dz::window {

class Kit {
 public:
  explicit Kit(Backend& backend);
  ~Kit();
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  Backend& backend() const { return backend_; }
  UserInput& input() { return input_; }
  ErrorHandler& errors() { return errors_; }

  // Forms.
  Form& define_window(std::string name, WindowKind kind);
  bool exists(std::string_view form) const;
  bool exists(std::string_view form, std::string_view control) const;
  Form& form(std::string_view name) const;  // fatal kit error when absent
  Form* main_window() const;
  // Open forms in the order of their definition.
  std::vector<Form*> forms() const;

  // Message boxes. Lines are separated by CR LF.
  void msg_info(std::string_view text, std::string_view title = "Information");
  void msg_stop(std::string_view text, std::string_view title = "Stop");
  void msg_exclamation(std::string_view text, std::string_view title = "Exclamation");
  bool msg_yes_no(std::string_view text, std::string_view title = "");  // true for Yes
  bool ask(std::string_view text, std::string_view title, BoxIcon icon);  // yes/no

  // Services.
  // True when pending messages were looked at (see Backend).
  bool process_pending() {
    const bool looked = backend_.process_pending();
    if (looked) ++pending_looks_;
    return looked;
  }
  // How many times pending messages have been looked at: while it stays the
  // same, no handler has run.
  long long pending_looks() const { return pending_looks_; }
  void set_cursor(Cursor cursor) { backend_.set_cursor(cursor); }
  Size desktop_size() { return backend_.desktop_size(); }
  std::string clipboard_text() { return backend_.clipboard_text(); }
  void set_clipboard_text(std::string_view text) { backend_.set_clipboard_text(text); }
  int text_width(const Font& font, std::string_view text) {
    return backend_.text_width(font, text);
  }
  Color system_color(int index) { return backend_.system_color(index); }
  long long now_ms() { return backend_.now_ms(); }
  void wait_ms(int milliseconds) { backend_.wait_ms(milliseconds); }
  std::string version_text() { return backend_.version_text(); }

  bool enter_moves_next() const { return enter_moves_next_; }
  void set_enter_moves_next(bool on) { enter_moves_next_ = on; }

  // Single instance: claims the program file's lock and answers whether
  // another instance holds it.
  bool claim_single_instance(const std::string& program_path);
  bool another_instance_running() const;

  // Runs when the program ends, normally or by a run-time error.
  void set_shutdown_hook(Handler hook) { shutdown_hook_ = std::move(hook); }
  void run_shutdown_hook();

  // Runs a handler; an exception that escapes it goes to the error handler.
  // The program's start runs through it too, so that an error there takes
  // the same way.
  void dispatch(Handler handler);

  // Used by forms.
  void form_released(Form& form);
  void push_modal(Form& form);
  Form* top_modal() const;
  void end_program();  // after the main window's loop: shutdown hook, exit 0

 private:
  friend class DispatchScope;
  void collect_released();

  Backend& backend_;
  UserInput input_;
  ErrorHandler errors_;
  std::vector<std::unique_ptr<Form>> forms_;
  std::vector<std::unique_ptr<Form>> released_;  // freed once no handler runs
  std::vector<Form*> modal_stack_;
  bool enter_moves_next_ = false;
  std::optional<SingleInstance> instance_;
  Handler shutdown_hook_;
  int dispatch_depth_ = 0;
  long long pending_looks_ = 0;
};

// Keeps released forms alive while it lives (handlers may still hold them).
class DispatchScope {
 public:
  explicit DispatchScope(Kit& kit) : kit_(kit) { ++kit_.dispatch_depth_; }
  ~DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  Kit& kit_;
};

}  // namespace dz::window
