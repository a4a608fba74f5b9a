#include "tools/mkdata/sample_orders.h"

#include <cmath>

#include "platform/base/date.h"
#include "tools/mkdata/sample_codes.h"
#include "tools/mkdata/sample_customers.h"
#include "tools/mkdata/sample_random.h"

namespace dz::tools {
namespace {

enum class Delivery { Pending, Partly, Served };

struct FreeLine {
  const char* text;
  double price;
  int most_units;
};

const FreeLine kFreeLines[] = {
    {"PORTES", 12, 1},
    {"MONTAJE EN OBRA", 35, 1},
    {"MANO DE OBRA (HORAS)", 18.5, 4},
    {"RECOGIDA DE MATERIAL", 0, 1},
};

const char* const kContacts[] = {"SR. GARCIA", "MARISA", "ENCARGADO DE ALMACEN", "PACO", "D. ANTONIO"};

// The VAT and surcharge percentages in force on a date.
struct Rates {
  double vat, surcharge;
};
Rates rates_on(Date date) {
  if (date.year() < 2010) return {16, 4};
  if (date < Date::from_ymd(2012, 9, 1)) return {18, 4};
  return {21, 5.2};
}

// The order date of the k-th of n orders: the first quarter in 2008, the
// rest in 2012-2013, growing with k and never on a Sunday.
Date order_date(int k, int n) {
  const double f = static_cast<double>(k) / n;
  Date date = f < 0.25 ? Date::from_ymd(2008, 1, 2) + static_cast<int>(f / 0.25 * 360)
                       : Date::from_ymd(2012, 1, 2) + static_cast<int>((f - 0.25) / 0.75 * 727);
  return date.weekday() == 1 ? date + 1 : date;
}

int payment_days_number(const std::string& days) {
  auto two = [&](size_t at) {
    int v = 0;
    for (size_t i = at; i < at + 2 && i < days.size(); ++i)
      if (days[i] >= '0' && days[i] <= '9') v = v * 10 + (days[i] - '0');
    return v;
  };
  return two(0) * 100 + two(2);
}

class OrderWriter {
 public:
  OrderWriter(const RecordBuilder& b, std::vector<SampleArticle>& articles, const RecordSink& sink)
      : b_(b), articles_(articles), sink_(sink), random_(0x0DE125),
        servsl_(b.slot("SERVSL")), nvsl_(b.slot("NVSL")), linvsl_(b.slot("LINVSL")),
        fvsl_(b.slot("FVSL")), fent_(b.slot("FENT")), codcli_(b.slot("CODCLI")),
        codart_(b.slot("CODART")), nomart_(b.slot("NOMART")), unidad_(b.slot("UNIDAD")),
        unialb_(b.slot("UNIALB")), precio_(b.slot("PRECIO")), pcoste_(b.slot("PCOSTE")),
        descuento_(b.slot("DESCUENTO")), iva_(b.slot("IVA")), req_(b.slot("REQ")),
        acta_(b.slot("ACTA")), vend_(b.slot("VEND")), comiven_(b.slot("COMIVEN")),
        serofe_(b.slot("SEROFE")), nofe_(b.slot("NOFE")), linofe_(b.slot("LINOFE")),
        transp_(b.slot("TRANSP")), bultos_(b.slot("BULTOS")), fpago_(b.slot("FPAGO")),
        dpago_(b.slot("DPAGO")), person_(b.slot("PERSON")), nemp_(b.slot("NEMP")),
        codigos_(b.slot("CODIGOS")) {}

  void write_all(int orders) {
    int next_number[2] = {1, 1};
    for (int k = 0; k < orders; ++k) {
      const int s = k % 4 == 3 ? 1 : 0;
      write_order(s ? "B" : "A", next_number[s]++, order_date(k, orders), k);
    }
    write_order("B", -1, Date::from_ymd(2013, 12, 20), 1);
    for (const SampleRecord& r : saved_again_) sink_(r);
  }

 private:
  struct Line {
    SampleArticle* article;  // null for a line without an article
    std::string text;
    double units, delivered, price, cost;
  };

  void write_order(const std::string& series, int number, Date date, int k) {
    const SampleCustomer& customer = sample_customers()[random_.below(int(sample_customers().size()))];
    const Delivery delivery = pick_delivery(date);
    SampleRecord header = order_header(series, number, date, customer, delivery, k);
    std::vector<Line> lines;
    const int count = random_.between(1, 8);
    for (int j = 0; j < count; ++j) lines.push_back(make_line(delivery));

    if (k % 97 == 50) {  // removed by a save: only deleted lines remain
      emit(header, lines, true, nullptr);
      return;
    }
    if (k % 29 == 13) {  // saved again: the first version deleted, the new one at the end
      std::vector<Line> first = lines;
      first[0].units += first[0].article && first[0].article->box ? first[0].article->box : 2;
      emit(header, first, true, nullptr);
      header.values[codigos_] = std::string();
      emit(header, lines, false, &saved_again_);
      return;
    }
    emit(header, lines, false, nullptr);
  }

  Delivery pick_delivery(Date date) {
    const int r = random_.below(10);
    if (date < Date::from_ymd(2013, 7, 1)) return r < 8 ? Delivery::Served : (r < 9 ? Delivery::Partly : Delivery::Pending);
    return r < 3 ? Delivery::Served : (r < 6 ? Delivery::Partly : Delivery::Pending);
  }

  SampleRecord order_header(const std::string& series, int number, Date date,
                            const SampleCustomer& c, Delivery delivery, int k) {
    SampleRecord h = b_.blank();
    const Rates rates = rates_on(date);
    const bool exempt = c.vat_class == 1 || c.vat_class == 4;
    h.values[servsl_] = series;
    h.values[nvsl_] = number;
    h.values[fvsl_] = date;
    if (!random_.one_in(6)) h.values[fent_] = date + random_.between(2, 15);
    h.values[codcli_] = c.code;
    h.values[descuento_] = c.discount;
    h.values[iva_] = exempt ? 0.0 : rates.vat;
    h.values[req_] = c.vat_class == 3 ? rates.surcharge : 0.0;
    if (random_.one_in(15)) h.values[acta_] = random_.one_in(2) ? 50.0 : 100.0;
    h.values[vend_] = c.seller;
    h.values[comiven_] = seller_commission(c.seller);
    h.values[serofe_] = series;
    if (k % 6 == 4) h.values[nofe_] = 100 + k / 6;
    h.values[transp_] = c.carrier;
    h.values[fpago_] = c.payment_code;
    h.values[dpago_] = payment_days_number(c.payment_days);
    if (!random_.one_in(3)) h.values[person_] = std::string(kContacts[random_.below(5)]);
    h.values[nemp_] = 1;
    h.values[codigos_] = c.flags;
    h.values[bultos_] = delivery == Delivery::Pending ? 0 : random_.between(1, 6);
    return h;
  }

  Line make_line(Delivery delivery) {
    Line line{};
    if (random_.one_in(14)) {
      const FreeLine& free = kFreeLines[random_.below(4)];
      line.text = free.text;
      line.units = random_.between(1, free.most_units);
      line.price = free.price;
    } else {
      SampleArticle& a = articles_[random_.below(int(articles_.size()))];
      line.article = &a;
      line.text = a.description.substr(0, 30);
      line.units = a.box && a.description[28] == 'x' ? a.box * random_.between(1, 5) : random_.between(1, 24);
      if (!a.box && random_.one_in(20)) line.units += 0.5;
      line.price = a.price;
      if (random_.one_in(8)) line.price = std::round(a.price * 0.95 * 10000) / 10000;
      line.cost = a.cost;
    }
    switch (delivery) {
      case Delivery::Served: line.delivered = line.units; break;
      case Delivery::Pending: line.delivered = 0; break;
      case Delivery::Partly: {
        const int r = random_.below(3);
        line.delivered = r == 0 ? line.units : (r == 1 ? std::floor(line.units / 2) : 0);
        break;
      }
    }
    return line;
  }

  // Writes the lines of an order to the sink, or keeps them in `later`.
  void emit(const SampleRecord& header, const std::vector<Line>& lines, bool deleted,
            std::vector<SampleRecord>* later) {
    int number = 0;
    for (const Line& line : lines) {
      SampleRecord r = header;
      r.deleted = deleted;
      r.values[linvsl_] = ++number;
      r.values[codart_] = line.article ? line.article->code : std::string("+");
      r.values[nomart_] = line.text;
      r.values[unidad_] = line.units;
      r.values[unialb_] = line.delivered;
      r.values[precio_] = line.price;
      r.values[pcoste_] = line.cost;
      if (header.values[nofe_].number() != 0) r.values[linofe_] = number;
      if (!deleted && line.article) line.article->reserved += line.units;
      if (later) later->push_back(std::move(r));
      else sink_(r);
    }
  }

  const RecordBuilder& b_;
  std::vector<SampleArticle>& articles_;
  const RecordSink& sink_;
  SampleRandom random_;
  std::vector<SampleRecord> saved_again_;
  const size_t servsl_, nvsl_, linvsl_, fvsl_, fent_, codcli_, codart_, nomart_, unidad_, unialb_,
      precio_, pcoste_, descuento_, iva_, req_, acta_, vend_, comiven_, serofe_, nofe_, linofe_,
      transp_, bultos_, fpago_, dpago_, person_, nemp_, codigos_;
};

}  // namespace

void sample_order_lines(int orders, const RecordBuilder& builder,
                        std::vector<SampleArticle>& articles, const RecordSink& sink) {
  OrderWriter(builder, articles, sink).write_all(orders);
}

}  // namespace dz::tools
