// The browse as a table view over the page of records the kit has read.
//
// The view shows the kit's page and nothing more: it tells the kit how many
// rows fit, and the arrow, page keys and the wheel move the kit's selection,
// which reads the next page when it leaves this one.
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QWheelEvent>
#include <functional>

#include "platform/window/form.h"
#include "platform/window/kit.h"
#include "platform/window/qt/control_view.h"
#include "platform/window/qt/form_window.h"
#include "platform/window/qt/table_view.h"

namespace dz::window {
namespace {

class BrowseModel : public KitTableModel {
 public:
  BrowseModel(const Browse& browse, QObject* parent) : KitTableModel(parent), browse_(browse) {}

 protected:
  int kit_rows() const override { return static_cast<int>(browse_.page().size()); }
  int kit_columns() const override { return browse_.column_count(); }
  std::string cell_text(int row, int column) const override {
    const std::vector<std::string>& texts = browse_.page()[row].texts;
    return column < static_cast<int>(texts.size()) ? texts[column] : std::string();
  }
  std::string header_text(int column) const override { return browse_.column(column + 1).header; }
  Align alignment(int column) const override { return browse_.column(column + 1).alignment; }

 private:
  const Browse& browse_;
};

// Hands the moves of the keyboard and the wheel, and the rows that fit, to
// its owner.
class PageTable : public QTableView {
 public:
  PageTable(QWidget* parent, std::function<void(long)> move, std::function<void()> resized)
      : QTableView(parent), move_(std::move(move)), resized_(std::move(resized)) {}

  int fitting_rows() const {
    return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Up: move_(-1); break;
      case Qt::Key_Down: move_(1); break;
      case Qt::Key_PageUp: move_(-fitting_rows()); break;
      case Qt::Key_PageDown: move_(fitting_rows()); break;
      default: QTableView::keyPressEvent(event);
    }
  }
  void wheelEvent(QWheelEvent* event) override {
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0) move_(-3L * notches);
  }
  bool viewportEvent(QEvent* event) override {
    const bool taken = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize) resized_();
    return taken;
  }

 private:
  std::function<void(long)> move_;
  std::function<void()> resized_;
};

class BrowseView : public TableControlView {
 public:
  BrowseView(Browse& browse, FormWindow& window)
      : BrowseView(browse, window,
                   new PageTable(
                       &window, [this](long n) { input().move_selection(browse_, n); },
                       [this] { fit_page(); })) {}
  BrowseView(Browse& browse, FormWindow& window, PageTable* table)
      : TableControlView(browse, window, table, new BrowseModel(browse, table)),
        browse_(browse),
        page_table_(table) {
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }

 private:
  void show_columns() override {
    for (int c = 0; c < browse_.column_count(); ++c)
      table_->setColumnWidth(c, browse_.column(c + 1).width);
  }

  void row_chosen(int row) override {
    if (row < static_cast<int>(browse_.page().size()))
      input().select_record(browse_, browse_.page()[row].record);
  }

  int selected_row() const override { return browse_.row_on_page(browse_.value()); }

  void fit_page() {
    if (fitting_ || detached()) return;
    fitting_ = true;
    const int rows = page_table_->fitting_rows();
    // Reading the page runs the program's column texts.
    if (rows != browse_.page_size())
      control_.kit().dispatch([this, rows] { browse_.set_page_size(rows); });
    fitting_ = false;
  }

  Browse& browse_;
  PageTable* page_table_;
  bool fitting_ = false;
};

}  // namespace

std::unique_ptr<ControlView> make_browse_view(Control& control, FormWindow& window) {
  return view_for<BrowseView, Browse>(control, window);
}

}  // namespace dz::window
