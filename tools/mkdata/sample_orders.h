// The sample order lines: orders of series A and B with 1 to 8 lines each,
// dated in 2008 and in 2012-2013, pending, partly or fully delivered; some
// orders saved again (their first lines deleted, the new ones appended at
// the end of the table) and a few removed altogether.
#pragma once

#include <functional>
#include <vector>

#include "tools/mkdata/sample_articles.h"
#include "tools/mkdata/sample_record.h"

namespace dz::tools {

using RecordSink = std::function<void(const SampleRecord&)>;

// Passes every DAZAZUD record of `orders` orders (plus one negative-numbered
// order of series B) to the sink in file order, and adds the units of every
// live line to its article's reserve. The same records on every run.
void sample_order_lines(int orders, const RecordBuilder& builder,
                        std::vector<SampleArticle>& articles, const RecordSink& sink);

}  // namespace dz::tools
