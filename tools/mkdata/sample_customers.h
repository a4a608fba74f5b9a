// The sample customers: Spanish businesses and a few private people, with
// their flags (carriage class, copies, VAT class, discount), seller,
// carrier, payment terms and payment days. The same list on every run.
#pragma once

#include <string>
#include <vector>

#include "tools/mkdata/sample_record.h"

namespace dz::tools {

struct SampleCustomer {
  int code = 0;
  std::string name, address, postcode, town, province;
  std::string phone, fax, mobile, tax_id, email;
  std::string flags;         // CLIENT_FLAGS; blank for a customer made by the card
  int seller = 0;            // CODIGOS group 0
  std::string carrier;       // free text: a carrier number or a name
  int payment_code = 0;
  std::string payment_days;  // "0515", or blanks
  int vat_class = 0;         // as the flags hold it
  double discount = 0;       // as the flags hold it
};

const std::vector<SampleCustomer>& sample_customers();

// The CLIENTES record of a customer.
SampleRecord customer_record(const RecordBuilder& builder, const SampleCustomer& customer);

}  // namespace dz::tools
