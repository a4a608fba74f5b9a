// The sample code table: sellers (group 0, with their commission), zones,
// routes, activities, article families and carriers (group 7, with their
// telephone).
#pragma once

#include <string>
#include <vector>

#include "tools/mkdata/sample_record.h"

namespace dz::tools {

struct SampleCode {
  int group = 0;
  int code = 0;
  std::string name;
  std::string phone;
  double commission = 0;  // sellers only
};

const std::vector<SampleCode>& sample_codes();

// The commission percent of a seller of the list; 0 for another code.
double seller_commission(int seller);

// The CODIGOS record of a code.
SampleRecord code_record(const RecordBuilder& builder, const SampleCode& code);

}  // namespace dz::tools
