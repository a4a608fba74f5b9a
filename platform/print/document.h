// A printed document as recorded by the printer object: pages of texts and
// lines, positioned in millimetres from the sheet's top-left corner.
//
// A document keeps each font, pen and text once, in a store its copies share
// and that never moves what it holds: an operation refers to them by pointer
// and view, so that a long listing costs little more than its positions.
//
// Rendering rules every backend keeps: a text's column is where a
// left-aligned text begins, where a right-aligned text ends and the middle of
// a centred one; every text stands on a baseline one ascent of its page's
// page font below its row, whatever its own font.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dz::print {

struct Font {
  std::string name;  // as defined ("ft12")
  std::string face;  // "times new roman", "arial", ...
  double points = 12;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  bool operator==(const Font&) const = default;
};

struct Colour {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Colour&) const = default;
};

enum class PenStyle { Solid, Dash, Dot };

struct Pen {
  std::string name;
  PenStyle style = PenStyle::Solid;
  double width = 1;  // tenths of a millimetre
  Colour colour;
  bool operator==(const Pen&) const = default;
};

enum class Align { Left, Right, Centre };
enum class Orientation { Portrait = 1, Landscape = 2 };

// Fonts, pens and texts kept for the operations that refer to them; what it
// gives out stays where it is for the store's life.
class DocumentStore {
 public:
  DocumentStore() = default;
  DocumentStore(const DocumentStore&) = delete;
  DocumentStore& operator=(const DocumentStore&) = delete;

  const Font* keep(Font font);
  const Pen* keep(Pen pen);
  std::string_view keep_text(std::string_view text);

 private:
  std::deque<Font> fonts_;
  std::deque<Pen> pens_;
  std::vector<std::unique_ptr<char[]>> blocks_;  // texts, end to end
  char* free_ = nullptr;                         // the last block's unused end
  size_t free_size_ = 0;
};

struct TextOp {
  double row = 0, col = 0;
  std::string_view text;  // Windows-1252, in the document's store
  Align align = Align::Left;
  const Font* font = nullptr;  // in the document's store
};

struct LineOp {
  double row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  const Pen* pen = nullptr;  // in the document's store
};

using DrawOp = std::variant<TextOp, LineOp>;

// Paper code 9 is A4, the one paper the kit knows.
constexpr int kPaperA4 = 9;

struct SheetSize {
  double width_mm, height_mm;
};

struct Page {
  Orientation orientation = Orientation::Portrait;
  int paper = kPaperA4;
  Font page_font;  // its ascent places every baseline
  std::vector<DrawOp> ops;

  SheetSize sheet() const {
    return orientation == Orientation::Portrait ? SheetSize{210, 297} : SheetSize{297, 210};
  }
};

struct Document {
  std::string name;  // the job's title, Windows-1252
  std::vector<Page> pages;
  // What the pages' operations refer to; shared by the document's copies.
  std::shared_ptr<const DocumentStore> store;
};

}  // namespace dz::print
