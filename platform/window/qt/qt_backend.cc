#include "platform/window/qt/qt_backend.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <time.h>

#include <clocale>
#include <map>
#include <vector>

#include "platform/window/kit.h"
#include "platform/window/qt/form_window.h"
#include "platform/window/qt/qt_text.h"

namespace dz::window {
namespace {

// The application, Qt's Spanish texts and locale and the default font, once per
// process. Qt takes the C library's locale from the environment; its numbers
// stay in the plain form ("." before decimals) whatever the clerk's language.
void start_application() {
  static int argc = 1;
  static char name[] = "dazazud";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);  // lives until the process ends
  std::setlocale(LC_NUMERIC, "C");
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  auto* spanish = new QTranslator(QApplication::instance());
  if (spanish->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(spanish);
  QApplication::setFont(QFont("Arial", 9));
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));  // calendars, dates
}

FormWindow* form_window_of(const QWidget* widget) {
  // Message boxes and other top-level windows that are not forms give null, so their keys and
  // focus changes are left to Qt.
  return widget ? dynamic_cast<FormWindow*>(widget->window()) : nullptr;
}

QMessageBox::Icon qt_icon(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::None: return QMessageBox::NoIcon;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Stop: return QMessageBox::Critical;
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// Milliseconds of the system's coarse monotonic clock, which moves by the
// kernel's tick (a few milliseconds) and is read without asking the
// hardware's clock: cheap enough for a check made once per record.
long long coarse_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

// Watches the application's keys and focus changes for the forms' windows.
class QtBackend::Impl : public QObject {
 public:
  Impl() {
    // Must come first: qApp is null until the application exists.
    start_application();
    clock.start();
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &Impl::focus_changed);
  }

  ~Impl() override {
    // The filter and the focus signal go before the windows, because deleting a focused window
    // moves the focus and would call back into this object.
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
    for (const auto& [form, window] : windows) delete window;
    // A QPointer turns null when the event loop has deleted its window, so nothing is deleted
    // twice.
    for (const QPointer<FormWindow>& window : closed) delete window.data();
    if (waiting) QApplication::restoreOverrideCursor();
  }

  FormWindow* window_of(const Form& form) const {
    const auto found = windows.find(&form);
    return found == windows.end() ? nullptr : found->second;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt also delivers a key press to the native window object before the widget; testing for a
    // widget keeps it from being handled there.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    FormWindow* window = form_window_of(widget);
    return window && window->key_pressed(widget, static_cast<QKeyEvent*>(event));
  }

  void focus_changed(QWidget* old, QWidget* now) {
    FormWindow* from = form_window_of(old);
    FormWindow* to = form_window_of(now);
    // A move within one window is reported once, with both widgets. Between two forms each hears
    // its own half, and the window gaining the focus gets no old widget, as that one is not its
    // own.
    if (from) from->focus_moved(old, now);
    if (to && to != from) to->focus_moved(nullptr, now);
  }

  Kit* kit = nullptr;
  std::map<const Form*, FormWindow*> windows;
  std::vector<QPointer<FormWindow>> closed;  // detached, deleted by the event loop
  QElapsedTimer clock;
  bool waiting = false;
  // When pending events were last looked at (on the coarse clock), and
  // whether a window changed since (it should be drawn without waiting).
  long long looked_at_ms = -1;
  bool changed = true;
};

QtBackend::QtBackend() : impl_(std::make_unique<Impl>()) {}

QtBackend::~QtBackend() = default;

QWidget* QtBackend::window(const Form& form) const { return impl_->window_of(form); }

QWidget* QtBackend::widget(const Control& control) const {
  FormWindow* window = impl_->window_of(control.form());
  ControlView* view = window ? window->view(control) : nullptr;
  return view ? view->widget() : nullptr;
}

void QtBackend::attach(Kit& kit) { impl_->kit = &kit; }

void QtBackend::show_form(Form& form) {
  impl_->changed = true;
  close_form(form);  // a window shown again is made anew
  auto* window = new FormWindow(form);
  impl_->windows[&form] = window;
  Form* main = impl_->kit ? impl_->kit->main_window() : nullptr;
  window->open(main && main != &form ? impl_->window_of(*main) : nullptr);
}

void QtBackend::close_form(Form& form) {
  FormWindow* window = impl_->window_of(form);
  if (!window) return;
  impl_->changed = true;
  impl_->windows.erase(&form);
  window->detach();
  window->deleteLater();
  auto& closed = impl_->closed;
  closed.erase(std::remove(closed.begin(), closed.end(), nullptr), closed.end());
  closed.emplace_back(window);
}

void QtBackend::form_changed(Form& form, Property what) {
  if (FormWindow* window = impl_->window_of(form)) {
    impl_->changed = true;
    window->apply(what);
  }
}

void QtBackend::control_changed(Control& control, Property what) {
  if (FormWindow* window = impl_->window_of(control.form())) {
    impl_->changed = true;
    window->control_changed(control, what);
  }
}

// Returns at once if the form is already released. Calls can nest, as each one watches only its
// own form.
void QtBackend::run_loop(Form& form) {
  // Every release happens while some event is handled, after which the
  // loop looks again.
  while (!form.released()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool QtBackend::message_box(const MessageBox& box) {
  const bool yes_no = box.buttons == BoxButtons::YesNo;
  QString text = qt_text(box.text);
  text.replace("\r\n", "\n");
  // Qt names a window without a title after the program; a blank keeps the
  // box's title bar empty.
  const QString title = box.title.empty() ? QStringLiteral(" ") : qt_text(box.title);
  QMessageBox message(qt_icon(box.icon), title, text,
                      yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                      QApplication::activeWindow());
  message.setWindowFlag(Qt::WindowStaysOnTopHint);
  if (yes_no) message.setDefaultButton(QMessageBox::Yes);
  const int answer = message.exec();
  // A box with only Ok gives true however it is closed; a yes/no box gives true for Yes alone.
  return !yes_no || answer == QMessageBox::Yes;
}

bool QtBackend::process_pending() {
  // Looking costs a round of the event dispatcher (system calls included);
  // a loop calling this per record would spend most of its time there.
  constexpr long long kLookEveryMs = 5;
  const long long now = coarse_ms();
  if (!impl_->changed && impl_->looked_at_ms >= 0 && now - impl_->looked_at_ms < kLookEveryMs) return false;
  impl_->changed = false;
  QCoreApplication::processEvents();
  impl_->looked_at_ms = coarse_ms();
  return true;
}

void QtBackend::set_cursor(Cursor cursor) {
  const bool wait = cursor == Cursor::Wait;
  if (wait == impl_->waiting) return;
  impl_->waiting = wait;
  impl_->changed = true;
  if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

Size QtBackend::desktop_size() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  // The whole screen, including parts taken by task bars; without a screen the size is a default
  // one.
  const QRect whole = screen->geometry();
  return {whole.width(), whole.height()};
}

std::string QtBackend::clipboard_text() { return kit_text(QGuiApplication::clipboard()->text()); }

void QtBackend::set_clipboard_text(std::string_view text) {
  QGuiApplication::clipboard()->setText(qt_text(text));
}

int QtBackend::text_width(const Font& font, std::string_view text) {
  return QFontMetrics(qt_font(font)).horizontalAdvance(qt_text(text));
}

// Counts from the creation of the backend, so only differences between two readings have meaning.
long long QtBackend::now_ms() { return impl_->clock.elapsed(); }

void QtBackend::wait_ms(int milliseconds) {
  QEventLoop loop;
  // Events are still handled during the wait. A negative time counts as 0, which ends the loop as
  // soon as the timer is served.
  QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
  loop.exec();
}

std::string QtBackend::version_text() { return std::string("dz::window sobre Qt ") + qVersion(); }

}  // namespace dz::window
