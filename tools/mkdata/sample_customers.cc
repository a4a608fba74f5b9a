#include "tools/mkdata/sample_customers.h"

#include <cstdio>

#include "platform/base/number_text.h"
#include "platform/base/text.h"
#include "tools/mkdata/sample_random.h"

namespace dz::tools {
namespace {

constexpr int kCustomers = 60;

struct Town {
  const char* name;
  const char* province;
  const char* postcode;
  const char* phone_prefix;
};

const Town kTowns[] = {
    {"MADRID", "MADRID", "280", "91"},
    {"ALCALÁ DE HENARES", "MADRID", "288", "91"},
    {"BARCELONA", "BARCELONA", "080", "93"},
    {"VALENCIA", "VALENCIA", "460", "96"},
    {"SEVILLA", "SEVILLA", "410", "95"},
    {"ZARAGOZA", "ZARAGOZA", "500", "976"},
    {"MÁLAGA", "MÁLAGA", "290", "952"},
    {"A CORUÑA", "A CORUÑA", "150", "981"},
    {"LEÓN", "LEÓN", "240", "987"},
    {"CÁDIZ", "CÁDIZ", "110", "956"},
    {"LOGROÑO", "LA RIOJA", "260", "941"},
    {"CÓRDOBA", "CÓRDOBA", "140", "957"},
    {"BILBAO", "VIZCAYA", "480", "94"},
    {"ALICANTE", "ALICANTE", "030", "965"},
    {"CASTELLÓN", "CASTELLÓN", "120", "964"},
};

const char* const kTrades[] = {
    "FERRETERÍA", "ALMACENES", "DISTRIBUCIONES", "COMERCIAL", "SUMINISTROS", "BRICOLAJE",
    "DROGUERÍA",  "TALLERES",  "CONSTRUCCIONES", "REFORMAS",  "ELECTRICIDAD", "FONTANERÍA",
};

const char* const kSurnames[] = {
    "ÁLVAREZ",   "NUÑEZ",   "GARCÍA", "MARTÍNEZ", "LÓPEZ",  "SÁNCHEZ", "PÉREZ",     "GÓMEZ",
    "MUÑOZ",     "IBÁÑEZ",  "CASTAÑO", "FERNÁNDEZ", "RODRÍGUEZ", "JIMÉNEZ", "RUÍZ", "HERNÁNDEZ",
    "DÍAZ",      "MORENO",  "ROMERO", "NAVARRO",  "TORRES", "DOMÍNGUEZ", "VÁZQUEZ", "RAMOS",
    "GIL",       "SERRANO", "BLANCO", "MOLINA",   "ORTEGA", "DELGADO",
};

const char* const kFirstNames[] = {"JOSÉ", "MARÍA", "ANTONIO", "CARMEN", "JESÚS", "LUCÍA"};

const char* const kStreets[] = {
    "C/ MAYOR", "AVDA. DE LA CONSTITUCIÓN", "C/ REAL", "POL. IND. LAS MONJAS, NAVE",
    "C/ SAN JOSÉ", "PLAZA ESPAÑA", "C/ ALCALÁ", "CTRA. DE VALENCIA KM",
};

const char* const kCompanyForms[] = {" S.L.", " S.A.", " E HIJOS", "", " C.B."};

const int kPaymentCodes[] = {0, 3222, 2342, 4121, 222, 1300, 3, 4111, 3322};
const char* const kPaymentDays[] = {"0515", "    ", "1025", "    ", "    ", "05  "};
const double kDiscounts[] = {0, 5, 10, 2.5, 0, 15, 7.5, 3};

std::string w(const char* utf8) { return cp1252_from_utf8(utf8); }

// "915 551 234": the prefix followed by digits up to nine.
std::string phone_number(const std::string& prefix, SampleRandom& random) {
  std::string digits = prefix;
  while (digits.size() < 9) digits += static_cast<char>('0' + random.below(10));
  return digits.substr(0, 3) + " " + digits.substr(3, 3) + " " + digits.substr(6, 3);
}

// Lower-case ASCII letters of a name, for e-mail addresses.
std::string mail_word(const std::string& text) {
  std::string out;
  for (char c : text) {
    const std::string u = upper(std::string(1, c));
    const unsigned char b = static_cast<unsigned char>(u[0]);
    char base = 0;
    if (b >= 'A' && b <= 'Z') base = static_cast<char>(b);
    else if (b == 0xC1) base = 'A';
    else if (b == 0xC9) base = 'E';
    else if (b == 0xCD) base = 'I';
    else if (b == 0xD3) base = 'O';
    else if (b == 0xDA) base = 'U';
    else if (b == 0xD1) base = 'N';
    if (base) out += static_cast<char>(base - 'A' + 'a');
  }
  return out;
}

std::string discount_text(double discount) {
  if (discount == 0) return "     ";
  return pad_left(plain_text(discount, discount == static_cast<int>(discount) ? 0 : 1), 5);
}

SampleCustomer make_customer(int i, SampleRandom& random) {
  SampleCustomer c;
  c.code = i + 1;
  const std::string surname = w(kSurnames[(i * 7) % 30]);
  if (i % 10 == 9) {  // a private customer: surnames, first name
    const int p = i / 10;
    c.name = w(kSurnames[(p * 5 + 2) % 30]) + " " + w(kSurnames[(p * 7 + 11) % 30]) + ", " +
             w(kFirstNames[p]);
  } else if (i == 16) {
    c.name = w("Bodegas Peña Hnos.");
  } else if (i == 40) {
    c.name = w("Café Central");
  } else {
    c.name = w(kTrades[i % 12]) + " " + surname + kCompanyForms[i % 5];
  }
  const Town& town = kTowns[(i * 5) % 15];
  c.address = w(kStreets[i % 8]) + ", " + std::to_string(1 + random.below(120));
  c.postcode = std::string(town.postcode) + std::to_string(10 + random.below(90));
  c.town = w(town.name);
  c.province = w(town.province);
  c.phone = phone_number(town.phone_prefix, random);
  if (i % 3 != 0) c.fax = phone_number(town.phone_prefix, random);
  if (i % 2 == 0) c.mobile = phone_number("6", random);
  char tax[16];
  if (i % 10 == 9) {
    const int number = 10000000 + random.below(89999999);
    std::snprintf(tax, sizeof tax, "%08d%c", number, "TRWAGMYFPDXBNJZSQVHLCKE"[number % 23]);
  } else {
    std::snprintf(tax, sizeof tax, "%c%08d", "BAEBE"[i % 5], 10000000 + random.below(89999999));
  }
  c.tax_id = tax;
  if (i % 4 != 3) c.email = "pedidos@" + mail_word(surname) + std::to_string(c.code) + ".es";

  if (i % 11 == 10) return c;  // made by the customer card: no commercial settings
  const int carriage = i % 4;
  c.vat_class = i % 5 == 3 ? 3 : (i == 22 ? 1 : (i == 47 ? 4 : 2));
  c.discount = kDiscounts[i % 8];
  const char copies = " 12"[i % 3];
  c.flags = std::string(1, static_cast<char>('0' + carriage)) + copies +
            static_cast<char>('0' + c.vat_class) + discount_text(c.discount);
  c.seller = 1 + i % 4;
  switch (i % 5) {
    case 0: c.carrier = std::to_string(1 + i % 6); break;  // a carrier of the code table
    case 1: c.carrier = "RECOGE CLIENTE"; break;
    case 2: c.carrier = "SEUR"; break;
    case 3: c.carrier = std::to_string(1 + (i + 2) % 6); break;
    default: break;
  }
  c.payment_code = kPaymentCodes[i % 9];
  c.payment_days = c.payment_code == 0 ? "    " : kPaymentDays[i % 6];
  return c;
}

}  // namespace

const std::vector<SampleCustomer>& sample_customers() {
  static const std::vector<SampleCustomer> customers = [] {
    SampleRandom random(0xC11E);
    std::vector<SampleCustomer> list;
    for (int i = 0; i < kCustomers; ++i) list.push_back(make_customer(i, random));
    return list;
  }();
  return customers;
}

SampleRecord customer_record(const RecordBuilder& b, const SampleCustomer& c) {
  SampleRecord r = b.blank();
  b.set(r, "COD", c.code);
  b.set(r, "CLIENTE", c.name);
  b.set(r, "DIRECCION", c.address);
  b.set(r, "CODPOS", c.postcode);
  b.set(r, "POBLACION", c.town);
  b.set(r, "PROVINCIA", c.province);
  b.set(r, "TEL1", c.phone);
  b.set(r, "FAX", c.fax);
  b.set(r, "MOVIL", c.mobile);
  b.set(r, "CIF", c.tax_id);
  b.set(r, "EMAIL", c.email);
  b.set(r, "CODIGOS", c.flags);
  b.set(r, "VEND", c.seller);
  b.set(r, "TRANSP", c.carrier);
  b.set(r, "PAGO", c.payment_code);
  b.set(r, "DIAVTO", c.payment_days);
  return r;
}

}  // namespace dz::tools
