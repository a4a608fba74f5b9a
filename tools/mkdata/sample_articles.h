// The sample articles: hardware-shop goods with Spanish descriptions, some
// carrying a units-per-box mark (digits ending at character 28, then a
// lower-case "x" or a "/" at character 29), with prices, costs and stock.
#pragma once

#include <string>
#include <vector>

#include "tools/mkdata/sample_record.h"

namespace dz::tools {

struct SampleArticle {
  std::string code;
  std::string description;
  double price = 0;
  double cost = 0;
  double stock = 0;
  double reserved = 0;  // filled from the order lines that use the article
  int box = 0;          // units per box, 0 without a mark
};

// The same list on every call.
std::vector<SampleArticle> sample_articles();

// The description text with the mark: text cut and padded so that the
// digits of units end at character 28, then the mark at 29.
std::string with_box_mark(const std::string& text, int units, char mark);

// The ARTICULO record of an article.
SampleRecord article_record(const RecordBuilder& builder, const SampleArticle& article);

}  // namespace dz::tools
