#include "orders/order_saving.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/customer_flags.h"
#include "common/number_format.h"
#include "common/table_opening.h"
#include "common/wait_window.h"
#include "orders/form_modes.h"
#include "orders/order_form.h"
#include "orders/order_grid.h"
#include "orders/order_id.h"
#include "orders/order_numbering.h"
#include "orders/reservations.h"
#include "orders/stored_order_lines.h"
#include "platform/base/text.h"
#include "platform/tables/save_note.h"
#include "platform/tables/table_error.h"

namespace dz {

namespace {

namespace col = line_column;

constexpr const char* kNotSaved = "No se han guardado los datos - ";
constexpr const char* kInUse = "El registro esta siendo utilizado por otro usuario";
constexpr const char* kTryLater = "Por favor, intentelo mas tarde";
const std::string kInUseTryLater = std::string(kInUse) + "\r\n" + kTryLater;

// The header fields the form repeats in every line record of the order.
struct OrderHeader {
  Date date, delivery;
  long customer = 0;
  double discount = 0, vat = 0, surcharge = 0, on_account = 0;
  long seller = 0;
  double commission = 0;
  std::string carrier;
  long packages = 0;
  long payment_code = 0;
  long payment_days = 0;  // first day x 100 + second day
  std::string contact;
  int vat_class = 0;
  int carriage_class = 0;
};

// A row of the grid that goes into the order.
struct OrderLine {
  long line_number = 0;
  std::string code, description;
  double units = 0, delivered = 0, price = 0, cost = 0;
  double offer = 0, offer_line = 0;
};

// What the save writes: the order's lines, each with the header and the
// order's copy of the customer flags.
struct OrderToStore {
  OrderId id;
  OrderHeader header;
  std::vector<OrderLine> lines;
  std::string flags;
};

OrderHeader read_header(const window::Form& form) {
  OrderHeader h;
  h.date = form.date("D_FecVsl").value();
  h.delivery = form.date("D_FecEnt").value();
  h.customer = form.numeric("T_CodCli").value();
  h.discount = form.masked("T_TantoDesc").value();
  h.vat = form.masked("T_TantoIva").value();
  h.surcharge = form.masked("T_TantoReq").value();
  h.on_account = form.masked("T_Acta").value();
  h.seller = form.numeric("T_CodVen").value();
  h.commission = form.masked("T_ComiVend").value();
  h.carrier = form.text("T_NomTra").value();
  h.packages = form.numeric("T_Bultos").value();
  h.payment_code = form.numeric("T_FPagoN").value();
  h.payment_days = static_cast<long>(form.masked("T_DiaVto1").value()) * 100 +
                   static_cast<long>(form.masked("T_DiaVto2").value());
  h.contact = form.text("T_Contacto").value();
  h.vat_class = form.combo("C_TipIva").value();
  h.carriage_class = std::max(0, form.combo("C_Portes").value() - 1);
  return h;
}

// The rows not marked to be left out, in grid order. A row keeps its stored
// line number; a new row takes the number after the row before it, so that
// numbers may repeat (1, 2, 2 for a new row between stored lines 1 and 2).
std::vector<OrderLine> lines_to_store(const window::Grid& grid) {
  std::vector<OrderLine> lines;
  long running = 0;
  for (int row = 1; row <= grid.row_count(); ++row) {
    const auto number = [&](int column) { return grid.cell(row, column).number(); };
    if (number(col::kDrop) == kDropLine) continue;
    const long stored = static_cast<long>(number(col::kLine));
    running = stored != 0 ? stored : running + 1;
    lines.push_back({.line_number = running,
                     .code = grid.cell(row, col::kCode).text(),
                     .description = grid.cell(row, col::kDescription).text(),
                     .units = number(col::kUnits),
                     .delivered = number(col::kUnits) - number(col::kPending),
                     .price = number(col::kPrice),
                     .cost = number(col::kCost),
                     .offer = number(col::kOffer),
                     .offer_line = number(col::kOfferLine)});
  }
  return lines;
}

// The order's copy of the customer flags: the carriage class in character
// 1 and the VAT class in character 3 from the form, every other character
// as the order's first stored line had it.
std::string order_flags(const StoredOrderLines& stored, const OrderHeader& header) {
  const std::string before = stored.lines().empty() ? "" : stored.lines().front().flags;
  const std::string with_vat = CODCLI(before, header.vat_class, "IVA3").text();
  return CODCLI(with_vat, header.carriage_class, "POR3").text();
}

void write_line(tables::Area& orders, const OrderToStore& order, const OrderLine& line, int company) {
  const OrderHeader& h = order.header;
  orders.replace("SERVSL", Value(order.id.series));
  orders.replace("NVSL", Value(order.id.number));
  orders.replace("LINVSL", Value(line.line_number));
  orders.replace("FVSL", Value(h.date));
  orders.replace("FENT", Value(h.delivery));
  orders.replace("CODCLI", Value(h.customer));
  orders.replace("CODART", Value(line.code));
  orders.replace("NOMART", Value(line.description));
  orders.replace("UNIDAD", Value(line.units));
  orders.replace("UNIALB", Value(line.delivered));
  orders.replace("PRECIO", Value(line.price));
  orders.replace("PCOSTE", Value(line.cost));
  orders.replace("DESCUENTO", Value(h.discount));
  orders.replace("IVA", Value(h.vat));
  orders.replace("REQ", Value(h.surcharge));
  orders.replace("ACTA", Value(h.on_account));
  orders.replace("VEND", Value(h.seller));
  orders.replace("COMIVEN", Value(h.commission));
  orders.replace("SEROFE", Value(order.id.series));
  orders.replace("NOFE", Value(line.offer));
  orders.replace("LINOFE", Value(line.offer_line));
  orders.replace("TRANSP", Value(h.carrier));
  orders.replace("BULTOS", Value(h.packages));
  orders.replace("FPAGO", Value(h.payment_code));
  orders.replace("DPAGO", Value(h.payment_days));
  orders.replace("PERSON", Value(h.contact));
  orders.replace("NEMP", Value(company));
  orders.replace("CODIGOS", Value(order.flags));
}

// The numbering lock of the order table, from reading the highest number
// of the series until the new order's first line is stored.
class NumberingLock {
 public:
  explicit NumberingLock(tables::Area& orders) : orders_(orders) {}
  ~NumberingLock() { release(); }
  NumberingLock(const NumberingLock&) = delete;
  NumberingLock& operator=(const NumberingLock&) = delete;

  bool take() { return held_ = orders_.lock_numbering(); }
  void release() {
    if (held_) orders_.unlock_numbering();
    held_ = false;
  }

 private:
  tables::Area& orders_;
  bool held_ = false;
};

// Takes back the lines a failed save appended. A line another workstation
// happens to hold is tried again for a while; answers how many could not be
// taken back.
int remove_appended(tables::Area& orders, const std::vector<uint32_t>& records) {
  int left = 0;
  for (uint32_t record : records) {
    orders.go_to(record);
    bool locked = orders.lock_record();
    for (int attempt = 0; !locked && attempt < 20; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      locked = orders.lock_record();
    }
    if (!locked) {
      ++left;
      continue;
    }
    orders.mark_deleted();
    orders.unlock();
  }
  return left;
}

// Appends one line record per line of the order, the new number's lock
// given up once the first holds it. Should an append fail, the lines
// appended are taken back and the answer says why; the stored order is then
// as it was. Each line reserves its units as it is stored.
std::optional<std::string> append_lines(Program& p, tables::Area& orders, const OrderToStore& order,
                                        NumberingLock& numbering, ReservationMoves& reservations,
                                        tables::SaveNote& note) {
  std::vector<uint32_t> appended;
  const auto append_failed = [&](const std::string& why) {
    std::string reason = "No se ha podido a\xF1" "adir una linea al vorsal\r\n" + why;
    if (const int left = remove_appended(orders, appended); left > 0)
      reason += "\r\nQuedan " + std::to_string(left) + " lineas nuevas sin borrar";
    return reason + "\r\n" + kTryLater;
  };
  for (const OrderLine& line : order.lines) {
    p.kit.process_pending();
    if (!orders.append_blank()) return append_failed(kInUse);
    appended.push_back(orders.recno());
    note.appended(orders.recno());
    try {
      write_line(orders, order, line, p.settings.NUMEMP);
      // Code and units as the record holds them, which is what a later save
      // gives back.
      reservations.add(orders.text("CODART"), orders.number("UNIDAD"));
      orders.unlock();
    } catch (const tables::TableError& error) {
      return append_failed(error.what());
    }
    numbering.release();  // the first line holds the new number now
  }
  return std::nullopt;
}

// Deletes the order's stored lines, giving their units back.
void delete_stored(Program& p, StoredOrderLines& stored, ReservationMoves& reservations) {
  for (const StoredLine& line : stored.lines()) {
    p.kit.process_pending();
    stored.remove(line);
    reservations.add(line.code, -line.units);
  }
}

// The save's writes to the order table: the new lines first, then the
// stored ones deleted, so that a failed append leaves the order as stored.
// The save's note beside the table lets the next save finish or take back
// what a workstation that dies half way leaves.
std::optional<std::string> write_order(Program& p, tables::Area& orders, const OrderToStore& order,
                                       StoredOrderLines& stored, NumberingLock& numbering,
                                       ReservationMoves& reservations) {
  std::vector<uint32_t> replaced;
  for (const StoredLine& line : stored.lines()) replaced.push_back(line.record);
  tables::SaveNote note(orders, replaced);
  if (auto failure = append_lines(p, orders, order, numbering, reservations, note)) return failure;
  numbering.release();
  note.appends_done();
  delete_stored(p, stored, reservations);
  note.finished();
  return std::nullopt;
}

struct Outcome {
  bool saved = false;
  std::string failure;  // why the order was not saved, for the user
  std::vector<ReservationChange> reservations_not_changed;
};

Outcome not_saved(const std::string& reason) {
  Outcome outcome;
  outcome.failure = kNotSaved + std::string("\r\n") + reason;
  return outcome;
}

Outcome store_order(Program& p, window::Form& form) {
  window::TextBox& series_box = form.text("T_SVsl");
  if (alltrim(series_box.value()).empty()) series_box.set_value("A");

  // Both tables open before anything is written.
  tables::Area* orders = ABRIRDBF(p, "DAZAZUD", 1);
  if (!orders) return not_saved("No se ha abierto la tabla DAZAZUD");
  tables::Area* articles = ABRIRDBF(p, "ARTICULO", 1);
  if (!articles) return not_saved("No se ha abierto la tabla ARTICULO");
  tables::SaveNote::settle_dead_saves(*orders);  // what a dead workstation's save left half done

  OrderToStore order{.id = stored_order(*orders, series_box.value(), form.numeric("T_NVsl").value()),
                     .header = read_header(form),
                     .lines = lines_to_store(form.grid("GR_Vorsal")),
                     .flags = ""};
  const bool new_number = order.id.number == 0;
  NumberingLock numbering(*orders);
  if (new_number) {
    if (!numbering.take()) return not_saved(kInUseTryLater);
    order.id.number = next_order_number(*orders, order.id.series);
    if (order.id.number > kHighestOrderNumber)
      return not_saved("La serie ha llegado al numero maximo de vorsal (999999)");
  }

  // Every stored line locked first: a line in use stops the save before
  // anything has changed.
  StoredOrderLines stored(*orders);
  if (!stored.lock(order.id, p.kit)) return not_saved(kInUseTryLater);
  // A number just taken names no stored order; should it name one (a line
  // whose key does not say its number, written by another program), that
  // order is left alone.
  if (new_number && !stored.lines().empty())
    return not_saved("Ya hay un vorsal guardado con el numero " + std::to_string(order.id.number) +
                     " de la serie " + order.id.series);
  order.flags = order_flags(stored, order.header);

  ReservationMoves reservations(*articles);
  if (auto failure = write_order(p, *orders, order, stored, numbering, reservations))
    return not_saved(*failure);
  Outcome outcome;
  outcome.saved = true;
  outcome.reservations_not_changed = reservations.write();

  show_number(form.numeric("T_NVsl"), order.id.number);
  return outcome;
}

std::string reservations_report(const std::vector<ReservationChange>& changes) {
  std::string text = "No se han cambiado las reservas de estos articulos:";
  for (const ReservationChange& change : changes)
    text += "\r\n" + change.code + (change.units > 0 ? ": reservar " : ": devolver ") +
            plain_text(std::abs(change.units));
  return text + "\r\n" + kInUse;
}

}  // namespace

void VSLDAT_GUARDAR(Program& p) {
  window::Form& form = order_form(p);
  PONERESPERA(p.kit, "Grabando datos...");
  Outcome outcome;
  try {
    outcome = store_order(p, form);
  } catch (...) {
    QUITARESPERA(p.kit);
    throw;
  }
  QUITARESPERA(p.kit);

  if (!outcome.saved) return p.kit.msg_stop(outcome.failure, "Error");
  if (!outcome.reservations_not_changed.empty())
    p.kit.msg_exclamation(reservations_report(outcome.reservations_not_changed), "Reservas");
  p.kit.msg_info("Los datos han sido guardados", "Datos guardados");
  VSLDAT_MODIF(p, false);
}

}  // namespace dz
