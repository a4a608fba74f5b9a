#include "history/listing_printout.h"

#include <optional>
#include <string>
#include <string_view>

#include "common/dates.h"
#include "common/printout_folder.h"
#include "common/table_opening.h"
#include "common/table_walk.h"
#include "history/listing_dialog.h"
#include "history/order_label.h"
#include "history/stored_date.h"
#include "platform/print/print_text.h"
#include "platform/print/printer.h"

namespace dz {

namespace {

using print::Align;

constexpr double kFirstLineRow = 60;  // the row of a page's first line
constexpr double kLineStep = 5;
constexpr double kPageFullRow = 180;  // a line due here goes on the next page
constexpr double kSumCol = 210;       // where "Suma" and "Total" end
constexpr double kAmountCol = 230;    // where the amounts end

struct ColumnHead {
  double col;
  Align align;
  const char* text;
};

constexpr ColumnHead kColumnHeads[] = {
    {30, Align::Right, "Vorsal"},     {40, Align::Centre, "Fecha"},
    {58, Align::Right, "Codigo"},     {60, Align::Left, "Cliente"},
    {110, Align::Left, "Codigo"},     {130, Align::Left, "Articulo"},
    {190, Align::Right, "Unidades"},  {210, Align::Right, "Precio"},
    {kAmountCol, Align::Right, "Total"},
};

void define_resources(print::Printer& prn) {
  prn.DefineFont("ft10", "times new roman", 10);
  prn.DefineFont("ft12", "times new roman", 12);
  prn.DefineFont("ft18", "times new roman", 18);
  prn.DefinePen("p0", print::PenStyle::Solid, 1, print::Colour{0, 0, 0});
  prn.SelectFont("ft12");
  prn.SelectPen("p0");
}

// The printer of the dialog's choice. False, after telling the user, when
// the list is to be used and none of it is chosen.
bool choose_printer(Program& p, print::Printer& prn, const window::Form& dialog) {
  const bool preview = dialog.check("nVer").value();
  if (dialog.check("nImp").value()) {
    prn.SelectPrinter("", preview);
    return true;
  }
  const window::ComboBox& list = dialog.combo("C_Impresora");
  if (list.value() == 0) {  // also an empty list or a position out of it
    p.kit.msg_stop("No hay impresoras instaladas", "Error");
    return false;
  }
  prn.SelectPrinter(list.chosen_text(), preview);
  return true;
}

// The dates are read from the dialog afresh for every page.
void print_heading(print::Printer& prn, const window::Form& dialog, int page) {
  const auto date_text = [&dialog](const char* picker) {
    return DIA(Value(dialog.date(picker).value()), Value(10));
  };
  prn.SelectFont("ft12");
  prn.Say(20, 20, "KAVRO Dazazud clientes");
  prn.Say(20, 270, "Hoja: " + std::to_string(page), Align::Right);
  prn.Say(25, 20, Date::today());
  prn.Say(25, 150, "Nombre de la empresa", Align::Centre);
  prn.Say(35, 150, TITULOIMP, Align::Centre, "ft18");
  prn.Say(40, 20, "desde: " + date_text("D_Fec1"));
  prn.Say(45, 20, "hasta: " + date_text("D_Fec2"));
  prn.SelectFont("ft10");
  for (const ColumnHead& head : kColumnHeads) prn.Say(55, head.col, head.text, head.align);
  prn.Line(59, 20, 59, kAmountCol, "p0");
}

// A full page's last lines: the running total and the page it goes on to.
void print_carry_over(print::Printer& prn, double row, double total, int next_page) {
  prn.Say(row + 5, kSumCol, "Suma", Align::Right, "ft10");
  prn.Say(row + 5, kAmountCol, print::amount_picture(total), Align::Right, "ft10");
  prn.Say(row + 10, 150, "SIGUE EN LA HOJA: " + std::to_string(next_page), Align::Centre, "ft10");
}

// Where the fields a line prints lie in the extract, found once.
struct LineFields {
  explicit LineFields(const tables::Area& extract)
      : series(extract.field_or_throw("SERVSL")), number(extract.field_or_throw("NVSL")),
        date(extract.field_or_throw("FVSL")), customer(extract.field_or_throw("CODCLI")),
        article(extract.field_or_throw("CODART")), description(extract.field_or_throw("NOMART")),
        units(extract.field_or_throw("UNIDAD")), price(extract.field_or_throw("PRECIO")) {}
  size_t series, number, date, customer, article, description, units, price;
};

// A field's stored text, as Area::text gives it: "" unless a text field.
std::string_view text_of(const tables::Area& area, size_t field) {
  return area.schema()[field].type == 'C' ? area.field_text(field) : std::string_view();
}

// The printed date of each line; the extract is in date order, so a line
// mostly shows the date of the line before it.
class DateColumn {
 public:
  explicit DateColumn(size_t field) : field_(field) {}

  std::string_view text(const tables::Area& extract) {
    const Date date = dates_.read(extract, field_);
    if (!printed_ || date != *printed_) {
      printed_ = date;
      text_ = date.dd_mm_yyyy();
    }
    return text_;
  }

 private:
  size_t field_;
  StoredDateReader dates_;
  std::optional<Date> printed_;
  std::string text_;
};

// The code and name printed for each customer code.
struct PrintedCustomer {
  std::string code;
  bool found = false;
  std::string name;  // as stored, blank padded
};
using CustomerColumns = CodeMemo<PrintedCustomer>;

CustomerColumns customer_columns(Program& p) {
  return CustomerColumns(p, "CLIENTES", 1, [](tables::Area& customers, double code, bool found) {
    return PrintedCustomer{print::print_text(Value(code)), found, found ? customers.text("CLIENTE") : std::string()};
  });
}

// The current line of the extract, with its customer's name when the
// customer is stored; its amount, unrounded. Nothing when the user gave up
// opening the customers.
std::optional<double> print_line(Program& p, print::Printer& prn, tables::Area& extract, const LineFields& f,
                                 DateColumn& dates, CustomerColumns& customers, double row) {
  const PrintedCustomer* customer = customers.of(extract.field_number(f.customer));
  if (!customer) return std::nullopt;
  p.tables.select(&extract);
  const double units = extract.field_number(f.units);
  const double price = extract.field_number(f.price);
  prn.SayText(row, 30, order_label(extract.field_number(f.number), text_of(extract, f.series)), Align::Right);
  prn.SayText(row, 40, dates.text(extract), Align::Centre);
  prn.SayText(row, 58, customer->code, Align::Right);
  if (customer->found) prn.SayText(row, 60, customer->name);
  prn.SayText(row, 110, text_of(extract, f.article));
  prn.SayText(row, 130, text_of(extract, f.description));
  prn.SayText(row, 190, print::amount_picture(units), Align::Right);
  prn.SayText(row, 210, print::amount_picture(price), Align::Right);
  const double amount = units * price;
  prn.SayText(row, kAmountCol, print::amount_picture(amount), Align::Right);
  return amount;
}

}  // namespace

void VSLLISIF(Program& p) {
  const PrintoutFolder dirimp;
  window::Form& dialog = p.kit.form(kListingDialog);
  print::Printer prn(p.printers);
  prn.SetUnits(print::kMillimetres);
  if (!choose_printer(p, prn, dialog) || prn.Error() != 0) return;

  define_resources(prn);
  prn.StartDoc(TITULOIMP);
  prn.SetPage(print::Orientation::Landscape, print::kPaperA4, "ft12");
  prn.StartPage();

  tables::Area* extract = ABRIRDBF(p, "FIN");
  if (!extract) return;
  const LineFields fields(*extract);
  DateColumn dates(fields.date);
  CustomerColumns customers = customer_columns(p);
  int page = 0;
  double row = 0;
  double total = 0;  // of the unrounded amounts; only its printed form is rounded
  for (extract->go_top(); !extract->eof(); extract->skip()) {
    if (row >= kPageFullRow || page == 0) {
      if (page != 0) {
        print_carry_over(prn, row, total, page + 1);
        prn.EndPage();
        prn.StartPage();
      }
      print_heading(prn, dialog, ++page);
      row = kFirstLineRow;
    }
    const std::optional<double> amount = print_line(p, prn, *extract, fields, dates, customers, row);
    if (!amount) return;
    total += *amount;
    row += kLineStep;
  }
  prn.Say(row, kSumCol, "Total", Align::Right, "ft10");
  prn.Say(row, kAmountCol, print::amount_picture(total), Align::Right, "ft10");
  p.tables.close(extract);
  prn.EndPage();
  prn.EndDoc();
  // A job the printer refused is not a listing sent: the user is told and
  // the dialog stays open for another try.
  if (prn.error() == print::PrintError::JobFailed) {
    p.kit.msg_stop(prn.error_text(), "Error");
    return;
  }
  prn.End();
  dialog.release();
}

}  // namespace dz
