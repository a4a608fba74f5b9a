#include "tools/mkdata/make_data_folder.h"

#include <filesystem>

#include "data/articulo.h"
#include "data/clientes.h"
#include "data/codigos.h"
#include "data/dazazud.h"
#include "data/family_tables.h"
#include "data/k_iva_mem.h"
#include "platform/tables/cdx_file.h"
#include "platform/tables/mem_file.h"
#include "platform/tables/os_file.h"
#include "tools/stored_records.h"
#include "tools/mkdata/button_icons.h"
#include "tools/mkdata/sample_codes.h"
#include "tools/mkdata/sample_customers.h"
#include "tools/mkdata/sample_orders.h"
#include "tools/mkdata/table_writer.h"

namespace dz::tools {
namespace {

namespace fs = std::filesystem;

std::string path_in(const fs::path& folder, const std::string& file) { return (folder / file).string(); }

// Writes the table file of a table from the records the producer hands to
// the sink; returns the record count.
template <typename Producer>
uint32_t write_table(const fs::path& folder, const data::TableDef& table, Producer produce) {
  TableWriter writer(path_in(folder, table.table_file), table.schema);
  const RecordBuilder builder(table.schema);
  produce(builder, [&](const SampleRecord& record) { writer.add(record); });
  return writer.finish();
}

// Builds the table's compound index file over all its records, and marks
// the table as having it for the family's programs that open it by itself.
void write_index_file(const fs::path& folder, const data::TableDef& table) {
  const std::string table_path = path_in(folder, table.table_file);
  const auto file = tables::OsFile::open(table_path);
  const auto dbf = tables::DbfTable::open(file);
  tables::create_cdx_file(path_in(folder, table.index_file), table.schema, table.tag_specs(),
                          [&](const tables::RecordVisitor& visit) { for_each_stored_record(*dbf, visit); });
  constexpr uint64_t kTableFlagsOffset = 28;
  constexpr char kStructuralIndex = 0x01;
  file->write_at(kTableFlagsOffset, &kStructuralIndex, 1);
}

}  // namespace

DataFolderCounts make_data_folder(const std::string& folder_name, const DataFolderOptions& options) {
  const fs::path folder = fs::absolute(folder_name).lexically_normal();
  fs::create_directories(folder);
  DataFolderCounts counts;

  std::vector<SampleArticle> articles = sample_articles();
  counts.order_lines = write_table(folder, data::dazazud_table(), [&](const RecordBuilder& b, const RecordSink& sink) {
    sample_order_lines(options.orders, b, articles, sink);
  });
  counts.articles = write_table(folder, data::articulo_table(), [&](const RecordBuilder& b, const RecordSink& sink) {
    for (const SampleArticle& a : articles) sink(article_record(b, a));
  });
  counts.customers = write_table(folder, data::clientes_table(), [&](const RecordBuilder& b, const RecordSink& sink) {
    for (const SampleCustomer& c : sample_customers()) sink(customer_record(b, c));
  });
  counts.codes = write_table(folder, data::codigos_table(), [&](const RecordBuilder& b, const RecordSink& sink) {
    for (const SampleCode& c : sample_codes()) sink(code_record(b, c));
  });

  for (const data::TableDef* table : data::family_tables()) write_index_file(folder, *table);

  tables::save_mem_file(path_in(folder, data::kIvaMemFile),
                        {{data::kIvaGeneralRate, kSampleGeneralVat, 5, 2},
                         {data::kIvaSurchargeRate, kSampleSurchargeVat, 5, 2}});

  if (options.icons) {
    const fs::path parent = folder.has_filename() ? folder.parent_path() : folder.parent_path().parent_path();
    write_button_icons((parent / "Ico").string());
  }
  return counts;
}

}  // namespace dz::tools
