// Writes the config table store from readable TSV files, one file a table named after the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace pack {

// A problem in a source file, named by file, line and column (1-based; 0 when the whole file or line is meant).
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, int column, const std::string& what);
};

struct TsvTable {
  std::string name;
  std::string file;
  std::vector<std::string> header;  // as written, "name" or "name:type"
  std::vector<int> headerLines;
  struct Row {
    int line;
    std::vector<std::string> cells;
  };
  std::vector<Row> rows;
};

// Tab-separated: the first non-comment line names the columns; "#" starts a comment line; "\t", "\n" and "\\"
// escape inside a cell. A row with more cells than the header is an error; fewer leave the rest empty.
TsvTable ReadTsv(const std::filesystem::path& file);

// Encodes the tables in order. Declared columns of typed tables that a file lacks get their type's default.
std::vector<std::uint8_t> EncodeTables(const std::vector<TsvTable>& tables);

}  // namespace pack
