/*
 * Owns the open forms, runs program handlers and passes message boxes on to the backend. Handlers
 * run inside a DispatchScope, which counts how deeply they are nested. A form released meanwhile
 * leaves forms_ at once, so lookups by name stop finding it, but the object waits in released_
 * until the outermost scope ends. An exception leaving a handler goes to errors_, and the end of
 * the program goes through the shutdown hook first.
 */
#include "platform/window/kit.h"

#include <algorithm>
#include <exception>

#include "platform/window/property_names.h"

namespace dz::window {

// input_ and errors_ receive the kit before its later members are built, so their constructors may
// do no more than keep the reference. attach() stands in the body because every member exists by
// then.
Kit::Kit(Backend& backend) : backend_(backend), input_(*this), errors_(*this) {
  backend_.attach(*this);
}

Kit::~Kit() = default;

// Only the outermost scope frees forms: when one handler dispatches another, the depth goes 2, 1,
// 0, and the clearing waits for 0.
DispatchScope::~DispatchScope() {
  if (--kit_.dispatch_depth_ == 0) kit_.collect_released();
}

void Kit::collect_released() { released_.clear(); }

Form& Kit::define_window(std::string name, WindowKind kind) {
  // A released form no longer counts here, so its name can be defined again while the old object
  // still waits in released_.
  if (exists(name)) throw KitError("Window " + name + " is already defined");
  forms_.push_back(std::make_unique<Form>(*this, std::move(name), kind));
  return *forms_.back();
}

bool Kit::exists(std::string_view form) const {
  return std::any_of(forms_.begin(), forms_.end(),
                     [&](const auto& f) { return same_name(f->name(), form); });
}

bool Kit::exists(std::string_view form, std::string_view control) const {
  for (const auto& f : forms_)
    if (same_name(f->name(), form)) return f->has(control);
  return false;
}

Form& Kit::form(std::string_view name) const {
  for (const auto& f : forms_)
    if (same_name(f->name(), name)) return *f;
  throw KitError("Window " + std::string(name) + " is not defined");
}

Form* Kit::main_window() const {
  for (const auto& f : forms_)
    if (f->kind() == WindowKind::Main) return f.get();
  return nullptr;
}

std::vector<Form*> Kit::forms() const {
  std::vector<Form*> open;
  for (const auto& f : forms_) open.push_back(f.get());
  return open;
}

void Kit::msg_info(std::string_view text, std::string_view title) {
  backend_.message_box({BoxIcon::Information, BoxButtons::Ok, std::string(title), std::string(text)});
}

void Kit::msg_stop(std::string_view text, std::string_view title) {
  backend_.message_box({BoxIcon::Stop, BoxButtons::Ok, std::string(title), std::string(text)});
}

void Kit::msg_exclamation(std::string_view text, std::string_view title) {
  backend_.message_box(
      {BoxIcon::Exclamation, BoxButtons::Ok, std::string(title), std::string(text)});
}

bool Kit::msg_yes_no(std::string_view text, std::string_view title) {
  return ask(text, title, BoxIcon::Question);
}

bool Kit::ask(std::string_view text, std::string_view title, BoxIcon icon) {
  return backend_.message_box({icon, BoxButtons::YesNo, std::string(title), std::string(text)});
}

bool Kit::claim_single_instance(const std::string& program_path) {
  instance_.emplace(program_path);
  return instance_->another_runs();
}

bool Kit::another_instance_running() const { return instance_ && instance_->another_runs(); }

void Kit::run_shutdown_hook() {
  if (!shutdown_hook_) return;
  // Emptying the member before the call keeps a hook that itself ends the program from being run a
  // second time.
  const Handler hook = std::move(shutdown_hook_);
  shutdown_hook_ = nullptr;
  hook();
}

void Kit::dispatch(Handler handler) {
  DispatchScope scope(*this);
  try {
    handler();
  } catch (const std::exception& error) {
    errors_.report(error.what());
  } catch (...) {
    errors_.report("Unknown error");
  }
}

void Kit::form_released(Form& form) {
  modal_stack_.erase(std::remove(modal_stack_.begin(), modal_stack_.end(), &form),
                     modal_stack_.end());
  for (auto it = forms_.begin(); it != forms_.end(); ++it) {
    if (it->get() == &form) {
      // Ownership moves out before the erase, which would otherwise destroy the form while its own
      // code may be running.
      released_.push_back(std::move(*it));
      forms_.erase(it);
      break;
    }
  }
}

void Kit::push_modal(Form& form) { modal_stack_.push_back(&form); }

Form* Kit::top_modal() const { return modal_stack_.empty() ? nullptr : modal_stack_.back(); }

void Kit::end_program() {
  run_shutdown_hook();
  errors_.exit(0);
}

}  // namespace dz::window
