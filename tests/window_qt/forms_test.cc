// Forms on the Qt backend: geometry, frame, font, modal loops, close box,
// message boxes, clipboard, cursor, timers and a screenshot of a sample form.
#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <cstdlib>

#include "platform/window/qt/qt_text.h"
#include "qt_fixture.h"

namespace dz::window {
namespace {

using FormsTest = QtKitTest;

// Builds forms through the kit and then inspects the real Qt widgets behind them, so kit calls and
// Qt state are compared directly. A test defines its windows, shows them, and only then looks up
// widgets. Calls that block in a loop of their own, such as a modal activate or a message box,
// need their clicks queued on a zero-delay timer beforehand. Callbacks append to the fixture's
// log, whose exact contents prove what ran and in which order.
TEST_F(FormsTest, WindowAndControlsStandAtTheirPixelPlaces) {
  Form& form = kit.define_window("WinVslDat", WindowKind::Child);
  form.set_title("Dazazud clientes");
  form.set_place({30, 20, 850, 600});
  form.set_back_color(rgb(200, 200, 255));
  Label& caption = form.add_label("L_NVsl", {10, 15, 0, 21}, "Vorsal");
  TextBox& number = form.add_text("T_NVsl", {70, 10, 80, 24});
  Button& search = form.add_picture_button("Bt_ConsulVsl", {180, 10, 90, 25}, "Dazazud",
                                           "Zbuscar");
  Label& total = form.add_label("L_Suma", {10, 450, 120, 20}, "Suma");
  total.set_back_color(rgb(200, 200, 200));
  total.set_alignment(Align::Center);
  Grid& grid = form.add_grid("GR_Vorsal", {10, 190, 830, 250});
  QWidget* window = show(form);

  // The place of a form is its outer rectangle, borders included, whereas a control's place is
  // relative to the widget that holds it.
  EXPECT_EQ(window->frameGeometry(), QRect(30, 20, 850, 600));
  EXPECT_EQ(window->windowTitle(), "Dazazud clientes");
  // The point (400, 150) lies right of the button, which ends at x 270, and above the grid, which
  // starts at y 190, so only the form's own colour can show there.
  EXPECT_EQ(window->grab().toImage().pixelColor(400, 150), QColor(200, 200, 255));
  EXPECT_EQ(widget(number)->geometry(), QRect(70, 10, 80, 24));
  EXPECT_EQ(widget(search)->geometry(), QRect(180, 10, 90, 25));
  EXPECT_EQ(widget(grid)->geometry(), QRect(10, 190, 830, 250));
  // A label without a width takes the width of its text in its font.
  EXPECT_EQ(widget(caption)->geometry(),
            QRect(10, 15, qt.text_width(caption.font(), "Vorsal"), 21));
  // Guards the comparison above, which would also hold if both the label and the measuring
  // function gave a width of zero.
  EXPECT_GT(caption.width(), 20);
  // A label with a colour of its own must paint its background; one without leaves that off, so
  // the form's colour shows through, as checked for the caption below.
  EXPECT_TRUE(widget(total)->autoFillBackground());
  EXPECT_EQ(widget(total)->palette().color(QPalette::Window), QColor(200, 200, 200));
  // Alignment is a set of flags, so the test masks out the horizontal bit and leaves the vertical
  // ones open.
  EXPECT_TRUE(widget<QLabel>(total)->alignment() & Qt::AlignHCenter);
  EXPECT_FALSE(widget(caption)->autoFillBackground());
  // A text colour shows while the control is enabled; disabled, it greys.
  total.set_font_color(rgb(255, 0, 0));
  const QPalette colours = widget(total)->palette();
  EXPECT_EQ(colours.color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_NE(colours.color(QPalette::Disabled, QPalette::WindowText), QColor(255, 0, 0));

  // Arial 9 resolves to its metric twin; accessible names are the captions
  // or, for boxes, the control names.
  EXPECT_EQ(QFontInfo(widget(number)->font()).family(), "Liberation Sans");
  EXPECT_EQ(widget(number)->font().pointSize(), 9);
  EXPECT_EQ(widget(caption)->accessibleName(), "Vorsal");
  EXPECT_EQ(widget(number)->accessibleName(), "T_NVsl");
  EXPECT_EQ(widget(search)->accessibleName(), "Dazazud");
  // A picture button without its icon file shows its caption alone, and
  // takes no focus of its own.
  EXPECT_TRUE(widget<QPushButton>(search)->icon().isNull());
  EXPECT_EQ(widget<QPushButton>(search)->text(), "Dazazud");
  EXPECT_EQ(widget(search)->focusPolicy(), Qt::NoFocus);

  // Changes made by the program show at once.
  number.set_place({70, 40, 120, 24});
  // Hiding comes after the move on purpose: a hidden widget keeps its geometry, so both changes
  // can be checked together below.
  number.set_visible(false);
  caption.set_caption("Pedido");
  form.set_place({0, 0, 640, 480});
  EXPECT_EQ(widget(number)->geometry(), QRect(70, 40, 120, 24));
  EXPECT_FALSE(widget(number)->isVisible());
  EXPECT_EQ(widget<QLabel>(caption)->text(), "Pedido");
  // A label created with width 0 is measured again when its caption changes, instead of keeping
  // the width of "Vorsal".
  EXPECT_EQ(widget(caption)->width(), qt.text_width(caption.font(), "Pedido"));
  EXPECT_EQ(window->frameGeometry(), QRect(0, 0, 640, 480));
}

TEST_F(FormsTest, APictureButtonShowsItsIconFileBesideItsCaption) {
  const char* folder = std::getenv("DZ_TEST_BINARY_DIR");
  // Without the environment variable the file goes to the current directory, so the test also runs
  // by hand.
  const QString icon = QString(folder ? folder : ".") + "/window_qt_buscar.ico";
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(Qt::blue);
  // Stops here if the icon can't be written, since the null-icon check below would then fail for
  // an unrelated reason. Saving before the button is made puts the file on disk whenever the
  // backend loads it.
  ASSERT_TRUE(picture.save(icon, "ICO"));
  Form& form = kit.define_window("WinVslDat", WindowKind::Child);
  Button& search = form.add_picture_button("Bt_ConsulCli", {300, 10, 90, 25}, "Cliente",
                                           kit_text(icon));
  show(form);
  EXPECT_FALSE(widget<QPushButton>(search)->icon().isNull());
  EXPECT_EQ(widget<QPushButton>(search)->text(), "Cliente");
}

TEST_F(FormsTest, AFixedFrameKeepsItsSizeAndBoxes) {
  Form& form = kit.define_window("WinBRcue1", WindowKind::Child);
  form.set_place({0, 0, 575, 470});
  // The system menu isn't mentioned here and keeps its default, which is why the close button is
  // still expected below.
  form.set_frame({.resizable = false, .minimize_box = false, .maximize_box = false});
  QWidget* window = show(form);
  // Qt holds a window at a fixed size by giving it equal minimum and maximum sizes.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(FormsTest, TheCloseBoxReleasesTheFormWithoutAQuestion) {
  Form& form = kit.define_window("WinBRcli1", WindowKind::Child);
  form.on_release([this] { log.push_back("release"); });
  QWidget* window = show(form);
  window->close();
  // Comparing the whole log also proves that the release handler ran once and not a second time.
  EXPECT_EQ(log, std::vector<std::string>{"release"});
  EXPECT_FALSE(kit.exists("WinBRcli1"));
  // The window is read after its form has left the kit, so the backend has to keep the widget
  // alive at least until here.
  EXPECT_FALSE(window->isVisible());

  // Without a system menu there is no close box to release it.
  Form& busy = kit.define_window("WinEspera2", WindowKind::Child);
  busy.set_frame({.system_menu = false});
  QWidget* busy_window = show(busy);
  EXPECT_FALSE(busy_window->windowFlags() & Qt::WindowCloseButtonHint);
  // Closing the widget directly, as a window manager could, must be refused too; hiding the button
  // alone would still let the form be released.
  busy_window->close();
  EXPECT_TRUE(kit.exists("WinEspera2"));
}

TEST_F(FormsTest, AModalWindowBlocksTheOthersAndReturnsOnRelease) {
  Form& main = kit.define_window("WinVslDat", WindowKind::Child);
  Button& other = main.add_button("Bt_Nuevo", {10, 10, 90, 25}, "Nuevo");
  other.on_action([this] { log.push_back("main button"); });
  show(main);

  Form& modal = kit.define_window("WinBRart1", WindowKind::Modal);
  modal.add_text("T_BuscarNom", {10, 10, 100, 24});
  modal.on_release([this] { log.push_back("release"); });
  // Queued before activate, which returns only when the modal form is released. The lambda runs
  // inside that inner loop, so its references to locals of this test stay valid.
  QTimer::singleShot(0, [&] {
    QWidget* shown = qt.window(modal);
    EXPECT_EQ(QApplication::activeModalWidget(), shown);
    EXPECT_FALSE(main.accepts_input());
    QTest::mouseClick(widget(other), Qt::LeftButton);  // blocked behind the modal window
    log.push_back("closing");
    // Ends the inner loop; without it activate below would never return and the test would hang.
    shown->close();
  });
  modal.activate();
  // No "main button" entry means the click behind the modal window was swallowed, and "release"
  // shows that the handler ran before activate returned.
  EXPECT_EQ(log, (std::vector<std::string>{"closing", "release"}));
  EXPECT_TRUE(main.accepts_input());
  // The same click as before now gets through, so the earlier silence came from the modal block
  // and not from a badly aimed click.
  QTest::mouseClick(widget(other), Qt::LeftButton);
  EXPECT_EQ(log.back(), "main button");
}

TEST_F(FormsTest, AModalWindowWithoutWaitingLeavesTheCallerRunning) {
  Form& main = kit.define_window("WinVslDat", WindowKind::Child);
  show(main);
  Form& busy = kit.define_window("WinEspera2", WindowKind::Modal);
  busy.set_frame({.system_menu = false});
  busy.add_label("lblMensajes", {10, 20, 640, 40}, "Grabando datos...");
  // Returns at once, so unlike the modal test no timer is needed and the checks follow in plain
  // order.
  busy.activate_no_wait();
  QWidget* window = qt.window(busy);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  // The window still blocks the other forms although the caller goes on running.
  EXPECT_TRUE(window->isModal());
  EXPECT_FALSE(main.accepts_input());
  kit.set_cursor(Cursor::Wait);
  ASSERT_TRUE(QApplication::overrideCursor());
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Lets waiting events run once by hand, because no modal loop is doing it while the caller
  // works.
  kit.process_pending();
  kit.set_cursor(Cursor::Arrow);
  // A null override means the wait cursor was removed altogether, not covered by a second override
  // with an arrow shape.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The program can release the form even though its frame has no close box for the user.
  busy.release();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(main.accepts_input());
}

TEST_F(FormsTest, ALongLoopTakesTheKeysTypedMeanwhileAndShowsItsChangesAtOnce) {
  Form& form = kit.define_window("WinBRvsl1", WindowKind::Child);
  TextBox& search = form.add_text("T_BuscarNom", {110, 430, 250, 24});
  Label& progress = form.add_label("lblMensajes", {10, 20, 300, 24}, "");
  show(form);
  auto* box = widget<QLineEdit>(search);
  ASSERT_TRUE(box);
  box->setFocus();
  // A change of a shown window is drawn by the next look, whenever the last was.
  kit.process_pending();
  progress.set_caption("Leyendo pedidos...");
  EXPECT_TRUE(kit.process_pending());
  EXPECT_EQ(widget<QLabel>(progress)->text(), "Leyendo pedidos...");
  // The clerk types while the loop runs: the keys wait in the queue until
  // the loop looks, which it does within a few of its steps.
  for (const QChar c : utf8("Ñu")) {
    QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c)));
    QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c)));
  }
  int looks = 0;
  for (int step = 0; step < 100000 && box->text() != utf8("Ñu"); ++step) {
    if (kit.process_pending()) ++looks;
    QThread::usleep(100);  // the work of one step
  }
  EXPECT_EQ(box->text(), utf8("Ñu"));
  EXPECT_EQ(search.value(), "\xD1u");
  EXPECT_GE(looks, 1);
}

// Clicks a button of the message box that the kit opens next, once it shows.
void answer_next_box(QMessageBox::StandardButton button, std::function<void(QMessageBox&)> look) {
  // Captures by copy because this function returns before the timer fires; references to the
  // parameters would dangle by then.
  QTimer::singleShot(0, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A failed assertion leaves only this lambda, so no button is clicked on a missing box.
    ASSERT_TRUE(box);
    look(*box);
    // The click comes after the look callback because it closes the box and lets the blocked kit
    // call return.
    QTest::mouseClick(box->button(button), Qt::LeftButton);
  });
}

TEST_F(FormsTest, MessageBoxesSpeakSpanishAndTakeTheClickedAnswer) {
  answer_next_box(QMessageBox::No, [](QMessageBox& box) {
    EXPECT_EQ(box.icon(), QMessageBox::Question);
    EXPECT_EQ(box.windowTitle(), "Pregunta");
    // Kit text is single-byte while Qt holds Unicode: byte BF becomes C2 BF in UTF-8, and the CR
    // LF of the call arrives as a single line feed. The literal is split after BF because a hex
    // escape would swallow the D and e that follow.
    EXPECT_EQ(box.text(), utf8("\xC2\xBF" "Desea borrar?\nL\xC3\xADnea 2"));
    // Qt marks a keyboard shortcut with an ampersand in the caption, so it is removed before
    // comparing.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), utf8("S\xC3\xAD"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "No");
    // Yes is the default but No is clicked, so the false result below can come only from the
    // click.
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Yes));
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
  });
  EXPECT_FALSE(kit.msg_yes_no("\xBF" "Desea borrar?\r\nL\xEDnea 2", "Pregunta"));

  answer_next_box(QMessageBox::Yes, [](QMessageBox& box) {
    // A box without a title shows a blank one, not the program's name that
    // Qt puts on an untitled window.
    EXPECT_FALSE(box.windowTitle().isEmpty());
    EXPECT_TRUE(box.windowTitle().trimmed().isEmpty());
  });
  EXPECT_TRUE(kit.ask("Seguro", "", BoxIcon::Exclamation));

  answer_next_box(QMessageBox::Ok, [](QMessageBox& box) {
    EXPECT_EQ(box.icon(), QMessageBox::Critical);
    EXPECT_EQ(box.windowTitle(), "Stop");
    EXPECT_EQ(box.button(QMessageBox::Ok)->text().remove('&'), "Aceptar");
  });
  kit.msg_stop("No se ha localizado ningun registro");
}

TEST_F(FormsTest, ClipboardTextCrossesAsUnicode) {
  // Byte F1 is n with tilde and 80 is the euro sign in the kit's encoding; the tab and the CR LF
  // must survive as well, since copied tables depend on them.
  const std::string text = "A\xF1o 2013\t\xD1" "and\xFA 12,50 \x80\r\n";
  kit.set_clipboard_text(text);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), utf8("A\xC3\xB1o 2013\t\xC3\x91" "and\xC3\xBA 12,50 \xE2\x82\xAC\r\n"));
  // The round trip gives the same bytes back; the line ending isn't shortened here as it is in a
  // message box.
  EXPECT_EQ(kit.clipboard_text(), text);
  QGuiApplication::clipboard()->setText(utf8("Ma\xC3\xB1" "ana \xE2\x98\x83"));
  // The snowman has no byte in the kit's encoding and becomes a question mark, while the n with
  // tilde before it still converts to F1.
  EXPECT_EQ(kit.clipboard_text(), "Ma\xF1" "ana ?");
}

TEST_F(FormsTest, TheDesktopAndTheVersionComeFromQt) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const Size desktop = kit.desktop_size();
  EXPECT_EQ(desktop.width, screen.width());
  EXPECT_EQ(desktop.height, screen.height());
  // qVersion gives the Qt library loaded at run time, so the text follows that and not the headers
  // used for the build.
  EXPECT_EQ(kit.version_text(), std::string("dz::window sobre Qt ") + qVersion());
}

TEST_F(FormsTest, TimersRunOnTheClockWhileEnabled) {
  Form& form = kit.define_window("WinEspera1", WindowKind::Child);
  Timer& timer = form.add_timer("Timer_1", 5);
  int fired = 0;
  timer.on_action([&] { ++fired; });
  show(form);
  const long long start = kit.now_ms();
  // The wait has to keep the event loop turning, or the timer could not fire. Eight intervals of 5
  // ms fit into 40, but a single firing is enough below, so a slow machine doesn't break the test.
  kit.wait_ms(40);
  EXPECT_GE(kit.now_ms() - start, 40);
  EXPECT_GE(fired, 1);
  timer.set_enabled(false);
  // The count is taken after disabling; the next 20 ms would hold four more intervals, so a timer
  // still running would be noticed.
  const int stopped_at = fired;
  kit.wait_ms(20);
  EXPECT_EQ(fired, stopped_at);
}

// A sample of the order form, saved as a picture beside the tests.
TEST_F(FormsTest, SampleFormScreenshot) {
  Form& form = kit.define_window("WinVslDat", WindowKind::Child);
  form.set_title("Dazazud clientes");
  form.set_place({0, 0, 850, 600});
  form.set_back_color(rgb(200, 200, 255));
  form.add_label("L_NVsl", {10, 15, 0, 21}, "Vorsal");
  form.add_numeric("T_NVsl", {70, 10, 80, 24}).set_value(1234);
  form.add_text("T_SVsl", {150, 10, 20, 24}).set_value("A");
  form.add_picture_button("Bt_ConsulVsl", {180, 10, 90, 25}, "Dazazud", "Zbuscar");
  form.add_label("L_FecVsl", {10, 45, 0, 21}, "Fecha");
  form.add_date("D_FecVsl", {70, 40, 100, 24}).set_value(Date::from_ymd(2013, 3, 5));
  form.add_combo("C_TipIva", {70, 100, 100, 150},
                 {"Exento", "Normal", "Recargo", "U.E.", "Export.", "Import."})
      .set_value(2);
  form.add_masked("T_Acta", {70, 130, 120, 24}, "9,999,999,999.99 \x80").set_value(12.5);
  form.add_text("T_NomCli", {450, 10, 250, 24}).set_value("Jos\xE9 Mu\xF1oz");
  Grid& grid = form.add_grid("GR_Vorsal", {10, 190, 830, 250});
  grid.add_column({.header = "Codigo", .width = 90});
  grid.add_column({.header = "Concepto", .width = 250});
  grid.add_column({.header = "Unidad", .width = 90, .alignment = Align::Right,
                   .kind = ColumnKind::Masked, .mask = "9,999,999,999.99"});
  // Width 0 hides the column, yet its value stays in the row and drives the background rule below.
  grid.add_column({.header = "Eliminar", .width = 0, .kind = ColumnKind::List,
                   .items = {"No", "Si"}});
  grid.set_background_rule([](const Row& row, int) {
    // Cells of a Row count from 0, so row[3] is the fourth column; the second row holds 2 there
    // and turns red, the first holds 1 and stays white.
    return row[3].number() == 2 ? rgb(255, 0, 0) : rgb(255, 255, 255);
  });
  grid.add_row({"ART-1", "Tornillos 24x", 48, 1});
  grid.add_row({"+", "Portes", 1, 2});
  form.add_label("L_Suma", {10, 450, 120, 20}, "Suma").set_back_color(rgb(200, 200, 200));
  form.add_rectangle("Barra", {10, 480, 380, 6}, rgb(255, 0, 0), rgb(0, 0, 0));
  form.add_check("nVer", {10, 500, 150, 28}, "Previsualizar documento").set_value(true);
  form.add_button("Bt_DatPro", {650, 535, 90, 25}, "Acerca de");
  QWidget* window = show(form);

  const QImage shot = window->grab().toImage();
  EXPECT_EQ(shot.size(), window->size() * shot.devicePixelRatio());
  // The point lies below the check box, which ends at y 528, and left of the button, which starts
  // at x 650.
  EXPECT_EQ(shot.pixelColor(600, 580), QColor(200, 200, 255));  // the form's background
  // The bar starts at y 480, so that row is its outline and y 482 is already inside; the fill
  // colour is passed before the outline colour.
  EXPECT_EQ(shot.pixelColor(200, 480), QColor(0, 0, 0));        // the bar's outline
  EXPECT_EQ(shot.pixelColor(200, 482), QColor(255, 0, 0));      // its fill
  const char* folder = std::getenv("DZ_TEST_BINARY_DIR");
  const QString path = QString(folder ? folder : ".") + "/window_qt_sample.png";
  EXPECT_TRUE(shot.save(path)) << path.toStdString();
}

}  // namespace
}  // namespace dz::window
