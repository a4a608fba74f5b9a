#include "platform/window/scripted_backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/text.h"

namespace dz::window {

ScriptedBackend::ScriptedBackend()
    : report_([](const std::string& message) {
        std::fprintf(stderr, "window script: %s\n", message.c_str());
        std::abort();
      }) {}

Kit& ScriptedBackend::kit() const {
  // Aborts directly instead of through fail: a report that returned would leave no kit to refer
  // to.
  if (!kit_) {
    std::fprintf(stderr, "window script: no kit attached\n");
    std::abort();
  }
  return *kit_;
}

void ScriptedBackend::fail(const std::string& message) { report_(message); }

void ScriptedBackend::on_failure(std::function<void(const std::string&)> report) {
  report_ = std::move(report);
}

void ScriptedBackend::on_modal(const std::string& form_name, FormScript script) {
  // Registering a name again replaces its script; letter case makes no difference, as run_loop
  // looks up the upper-cased name too.
  scripts_[upper(form_name)] = std::move(script);
}

void ScriptedBackend::answer_box(bool yes) { answers_.push_back(yes); }

void ScriptedBackend::show_form(Form& form) {
  for (const auto& control : form.controls())
    if (control->kind() == ControlKind::Timer && control->enabled())
      schedule(static_cast<Timer&>(*control));
}

void ScriptedBackend::close_form(Form& form) {
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (&it->first->form() == &form) it = timers_.erase(it);
    else ++it;
  }
}

void ScriptedBackend::control_changed(Control& control, Property what) {
  if (control.kind() != ControlKind::Timer) return;
  if (what != Property::Enabled && what != Property::Interval) return;
  auto& timer = static_cast<Timer&>(control);
  // Either change restarts the wait from now_: an interval of 50 set at time 100 falls due at 150,
  // however long the timer had already waited.
  if (timer.enabled()) schedule(timer);
  else timers_.erase(&timer);
}

void ScriptedBackend::schedule(Timer& timer) {
  // At least 1 ms ahead, or a timer with interval 0 would stay due at the same instant and advance
  // would never end.
  timers_[&timer] = now_ + std::max(1, timer.interval());
}

void ScriptedBackend::run_loop(Form& form) {
  modal_log_.push_back(form.name());
  auto found = scripts_.find(upper(form.name()));
  if (found == scripts_.end()) {
    if (form.kind() == WindowKind::Main) return;  // the test drives the main window itself
    fail("modal window " + form.name() + " (\"" + form.title() + "\") opened without a script");
    form.release();
    return;
  }
  // A copy, so that the script may register another for the same name while it runs.
  const FormScript script = found->second;
  script(form);
  if (!form.released() && form.kind() != WindowKind::Main) {
    fail("modal window " + form.name() + " still open after its script");
    form.release();
  }
}

bool ScriptedBackend::message_box(const MessageBox& box) {
  // The action runs before the box is recorded, so boxes() does not yet contain it, and an answer
  // queued by the action can still serve this box.
  if (on_box_) on_box_(box);
  boxes_.push_back(box);
  if (box.buttons == BoxButtons::Ok) return true;
  if (answers_.empty()) {
    fail("unanswered question box \"" + box.title + "\": " + box.text);
    return false;
  }
  const bool yes = answers_.front();
  answers_.pop_front();
  return yes;
}

void ScriptedBackend::on_pending(std::function<void()> action) {
  pending_actions_.push_back(std::move(action));
}

bool ScriptedBackend::process_pending() {
  ++pending_processed_;
  if (pending_actions_.empty()) return false;
  const std::function<void()> action = std::move(pending_actions_.front());
  pending_actions_.pop_front();
  action();
  return true;
}

int ScriptedBackend::text_width(const Font& font, std::string_view text) {
  // Multiplied before dividing, with the fraction dropped: 10 characters at 12 points give 840 / 9
  // = 93.
  return static_cast<int>(text.size()) * 7 * font.size / 9;
}

void ScriptedBackend::advance(long long milliseconds) {
  const long long until = now_ + milliseconds;
  // Each round fires the earliest timer due up to and including `until`, then searches afresh,
  // since a handler may start or stop timers. Intervals of 30 and 50 started at 0 fire, in
  // advance(100), at 30, 50, 60, 90 and 100.
  for (;;) {
    Timer* due = nullptr;
    long long when = until + 1;
    for (const auto& [timer, at] : timers_) {
      if (at < when) {
        due = timer;
        when = at;
      }
    }
    if (!due) break;
    now_ = when;
    // The next due time is stored before the handler runs, so that a handler that disables the
    // timer or changes its interval has the last word.
    timers_[due] = when + std::max(1, due->interval());
    kit().input().timer_fired(*due);
  }
  now_ = until;
}

bool ScriptedBackend::click(Form& form, std::string_view control) {
  return kit().input().click(form.control(control));
}

bool ScriptedBackend::type(Form& form, std::string_view control, const Value& value) {
  return kit().input().enter_value(form.control(control), value);
}

bool ScriptedBackend::type_text(Form& form, std::string_view control, std::string_view text) {
  return kit().input().enter_text(form.control(control), text);
}

bool ScriptedBackend::focus(Form& form, std::string_view control) {
  return kit().input().focus(form.control(control));
}

bool ScriptedBackend::press_enter(Form& form) {
  if (form.focused() && form.focused()->kind() == ControlKind::Grid) {
    fail("Enter on grid " + form.focused()->name() + ": use press_enter_on_grid");
    return false;
  }
  return kit().input().press_enter(form);
}

bool ScriptedBackend::press_tab(Form& form) { return kit().input().press_tab(form); }

bool ScriptedBackend::press_escape(Form& form) { return kit().input().press_escape(form); }

bool ScriptedBackend::close_box(Form& form) { return kit().input().close_box(form); }

bool ScriptedBackend::double_click(Form& form, std::string_view control) {
  return kit().input().double_click(form.control(control));
}

bool ScriptedBackend::header_click(Form& form, std::string_view control, int column) {
  return kit().input().header_click(form.control(control), column);
}

bool ScriptedBackend::menu_item(Form& form, std::string_view control, std::string_view caption) {
  Control& target = form.control(control);
  const auto& menu = target.context_menu();
  // The kit counts menu items from 1, so index 0 is item 1; of equal captions the first is taken.
  for (size_t i = 0; i < menu.size(); ++i)
    if (menu[i].caption == caption)
      return kit().input().menu_item(target, static_cast<int>(i + 1));
  fail("control " + target.name() + " has no menu item \"" + std::string(caption) + "\"");
  return false;
}

bool ScriptedBackend::edit_cell(Grid& grid, int row, int column, const Value& value) {
  if (!kit().input().begin_cell_edit(grid, row, column)) return false;
  return kit().input().commit_cell_edit(grid, row, column, value);
}

bool ScriptedBackend::escape_cell(Grid& grid, int row, int column) {
  // The edit is begun and never committed; true says only that the editor opened.
  return kit().input().begin_cell_edit(grid, row, column);
}

std::vector<int> ScriptedBackend::press_enter_on_grid(Grid& grid, const CellScript& typed) {
  std::vector<int> opened;
  UserInput& input = kit().input();
  DispatchScope scope(kit());
  for (int column = input.walk_start(grid); column != 0;) {
    opened.push_back(column);
    const int row = grid.walk_row();
    const std::optional<Value> value = typed(row, column, grid.cell(row, column));
    if (!value) {
      input.walk_escape(grid);
      break;
    }
    const int next = value->is_none() ? input.walk_pass(grid) : input.walk_commit(grid, *value);
    if (next == column) {  // the check refused: the editor stays open, the user escapes
      input.walk_escape(grid);
      break;
    }
    column = next;
  }
  return opened;
}

}  // namespace dz::window
