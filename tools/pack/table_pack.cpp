/*
 * Turns tab-separated text tables into one binary store. ReadTsv splits a file into a header and
 * raw rows, and EncodeTables appends each table to a single buffer through EncodeTable.
 * PlanColumns first settles the order and type of the columns, and every row is then written in
 * that order, so the column list and the row data agree. Cells stay escaped text until EncodeTable
 * converts them, which is why rows keep their line number for errors.
 */
#include "table_pack.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "data/byte_array.h"
#include "data/cell_parse.h"
#include "data/cs_cfg_base.h"
#include "data/cs_datacfg_manager.h"
#include "data/js_db_mgr.h"

namespace pack {

using game::CellType;

SourceError::SourceError(const std::string& file, int line, int column, const std::string& what)
    : std::runtime_error(file + (line ? ":" + std::to_string(line) : "") +
                         (column ? ":" + std::to_string(column) : "") + ": " + what) {}

namespace {

// Must run after SplitTabs: an escaped tab is still a backslash and a t when the line is cut, so
// it cannot split a cell.
std::string Unescape(const std::string& cell, const std::string& file, int line, int column) {
  std::string out;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\') {
      out += cell[i];
      continue;
    }
    // Steps onto the character after the backslash; the loop's own increment then passes it, so an
    // escaped backslash is not read as the start of another escape.
    if (++i == cell.size()) throw SourceError(file, line, column, "a cell ends with a lone backslash");
    switch (cell[i]) {
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case '\\': out += '\\'; break;
      default: throw SourceError(file, line, column, std::string("unknown escape \\") + cell[i]);
    }
  }
  return out;
}

// Empty cells are kept, so positions match the header: "7", tab, tab, "x" gives three cells with
// an empty middle one, and a trailing tab adds an empty last cell.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

std::optional<CellType> TypeNamed(const std::string& word) {
  static const std::map<std::string, CellType> kNames = {{"int", CellType::Int},
                                                         {"uint", CellType::UInt},
                                                         {"text", CellType::Text},
                                                         {"bool", CellType::Bool},
                                                         {"float", CellType::Float}};
  auto it = kNames.find(word);
  if (it == kNames.end()) return std::nullopt;
  return it->second;
}

// Kinds without a case of their own are stored as text.
CellType TypeOfKind(wf::ValueKind kind) {
  switch (kind) {
    case wf::ValueKind::Int: return CellType::Int;
    case wf::ValueKind::UInt: return CellType::UInt;
    case wf::ValueKind::Float: return CellType::Float;
    case wf::ValueKind::Bool: return CellType::Bool;
    default: return CellType::Text;
  }
}

// Null means the table has no declared row type; PlanColumns then keeps the file's column order
// and needs an explicit type on every column, id included.
const wf::TypeInfo* RowTypeOf(const std::string& table) {
  for (const auto& entry : game::CfgTables())
    if (table == entry.name) return &entry.type();
  return nullptr;
}

struct Column {
  std::string name;
  CellType type;
  int source = -1;  // index of the TSV column, or -1: the declared column takes its default
};

std::vector<Column> PlanColumns(const TsvTable& table) {
  const wf::TypeInfo* rowType = RowTypeOf(table.name);
  std::vector<Column> fromFile;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < table.header.size(); ++i) {
    const std::string& cell = table.header[i];
    int col = static_cast<int>(i) + 1;
    std::size_t colon = cell.find(':');
    // Without a colon the position is npos, so substr takes the whole cell as the name. Text is
    // only a placeholder until the type is chosen below.
    Column column{cell.substr(0, colon), CellType::Text, static_cast<int>(i)};
    if (column.name.empty()) throw SourceError(table.file, table.headerLines[0], col, "a column has no name");
    if (!seen.insert(column.name).second)
      throw SourceError(table.file, table.headerLines[0], col, "column " + column.name + " appears twice");
    const wf::FieldInfo* declared = rowType ? rowType->FindField(column.name) : nullptr;
    // A type written in the header wins over the declared one.
    if (colon != std::string::npos) {
      auto type = TypeNamed(cell.substr(colon + 1));
      if (!type) throw SourceError(table.file, table.headerLines[0], col, "unknown column type in '" + cell + "'");
      column.type = *type;
    } else if (declared) {
      column.type = TypeOfKind(declared->kind);
    } else {
      throw SourceError(table.file, table.headerLines[0], col,
                        "column " + column.name + " is not declared by the table's rows; give it a type (name:int)");
    }
    fromFile.push_back(column);
  }
  // Since id must be in the file, every plan has an id column with a source, and EncodeTable can
  // rely on finding a key.
  if (fromFile.empty() || fromFile.front().name != "id")
    throw SourceError(table.file, table.headerLines.empty() ? 0 : table.headerLines[0], 1,
                      "the first column must be id");
  if (!rowType) return fromFile;
  // Declared columns first, in declaration order; then the file's extra columns.
  std::vector<Column> plan;
  for (const wf::FieldInfo& field : rowType->fields()) {
    auto it = std::find_if(fromFile.begin(), fromFile.end(), [&](const Column& c) { return c.name == field.name; });
    plan.push_back(it != fromFile.end() ? *it : Column{field.name, TypeOfKind(field.kind), -1});
  }
  for (const Column& column : fromFile)
    if (!rowType->FindField(column.name)) plan.push_back(column);
  return plan;
}

// An empty cell, whether blank, cut off by a short row or absent from the file, becomes zero,
// false or empty text without reaching the parsers.
void WriteCell(game::ByteWriteArray& out, CellType type, const std::string& text) {
  switch (type) {
    case CellType::Int: out.WriteInt(text.empty() ? 0 : game::ParseCellInt(text)); break;
    case CellType::UInt: out.WriteUInt32(text.empty() ? 0 : game::ParseCellUInt(text)); break;
    case CellType::Bool: out.WriteBoolean(text.empty() ? false : game::ParseCellBool(text)); break;
    case CellType::Float: out.WriteFloat(text.empty() ? 0.0f : game::ParseCellFloat(text)); break;
    case CellType::Text: out.WriteUTF(text); break;
  }
}

void EncodeTable(game::ByteWriteArray& out, const TsvTable& table) {
  std::vector<Column> plan = PlanColumns(table);
  out.WriteUTF(table.name);
  out.WriteInt(0);  // reserved
  out.WriteInt(static_cast<std::int32_t>(plan.size()));
  for (const Column& column : plan) {
    out.WriteUTF(column.name);
    // The enum's numeric value goes into the output, so renumbering CellType changes the format.
    out.WriteInt(static_cast<std::int32_t>(column.type));
  }
  out.WriteInt(static_cast<std::int32_t>(table.rows.size()));
  std::set<std::int32_t> keys;
  for (const auto& row : table.rows) {
    // The row is built in its own buffer because its key and byte length go in front of it, and id
    // need not come first in the declared order.
    game::ByteWriteArray blob;
    std::int32_t key = 0;
    for (const Column& column : plan) {
      // Back to a 1-based column for messages; a defaulted column has source -1 and gives 0, which
      // SourceError omits.
      int sourceCol = column.source + 1;
      std::string text;
      if (column.source >= 0 && static_cast<std::size_t>(column.source) < row.cells.size())
        text = Unescape(row.cells[static_cast<std::size_t>(column.source)], table.file, row.line, sourceCol);
      try {
        if (column.name == "id") {
          // The id is parsed even when empty, unlike other cells. Duplicates are compared as
          // numbers, not as text.
          key = game::ParseCellInt(text);
          if (!keys.insert(key).second)
            throw SourceError(table.file, row.line, sourceCol, "id " + text + " appears twice");
        }
        // The id is also written inside the row, in addition to the key in front of it.
        WriteCell(blob, column.type, text);
      } catch (const SourceError&) {
        throw;
      } catch (const std::exception& e) {
        throw SourceError(table.file, row.line, sourceCol, "column " + column.name + ": " + e.what());
      }
    }
    out.WriteInt(key);
    out.WriteInt(blob.Length());
    out.WriteBytes(&blob.bytes());
  }
}

}  // namespace

TsvTable ReadTsv(const std::filesystem::path& file) {
  // Binary mode leaves line endings untouched on every platform, so the carriage return of a CRLF
  // file is removed by hand below.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SourceError(file.string(), 0, 0, "cannot be opened");
  TsvTable table;
  table.name = file.stem().string();
  table.file = file.string();
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so reported numbers match the file in an
    // editor.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> cells = SplitTabs(line);
    if (table.header.empty()) {
      table.header = std::move(cells);
      table.headerLines.push_back(number);
      continue;
    }
    // Points at the first surplus cell: with 3 header columns, a row of 5 cells is reported at
    // column 4.
    if (cells.size() > table.header.size())
      throw SourceError(table.file, number, static_cast<int>(table.header.size()) + 1, "more cells than columns");
    table.rows.push_back({number, std::move(cells)});
  }
  if (table.header.empty()) throw SourceError(table.file, 0, 0, "has no header line");
  return table;
}

std::vector<std::uint8_t> EncodeTables(const std::vector<TsvTable>& tables) {
  game::ByteWriteArray out;
  std::set<std::string> names;
  for (const TsvTable& table : tables) {
    // Names come from the file stem, so files of the same name in two directories collide here.
    if (!names.insert(table.name).second) throw SourceError(table.file, 0, 0, "table " + table.name + " appears twice");
    EncodeTable(out, table);
  }
  return out.bytes();
}

}  // namespace pack
