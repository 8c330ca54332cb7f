#include "survey/writer.h"

#include "survey/csv_writer.h"
#include "survey/html_writer.h"
#include "survey/json_writer.h"
#include "survey/table_writer.h"

namespace lodestar::survey {

std::unique_ptr<Writer> make_writer(Format format, std::ostream& out) {
  switch (format) {
    case Format::TABLE:
      return std::make_unique<TableWriter>(out);
    case Format::CSV:
      return std::make_unique<CsvWriter>(out);
    case Format::JSON:
      return std::make_unique<JsonWriter>(out);
    case Format::HTML:
      return std::make_unique<HtmlWriter>(out);
  }
  return nullptr;
}

}  // namespace lodestar::survey
