#include "engine/core/CheckedIndex.h"

namespace engine {

void logBadIndex(std::string_view what, long long index, std::size_t size, const SourcePlace& where) {
  std::string_view file = where.file_name();
  file.remove_prefix(file.find_last_of('/') + 1);  // npos + 1 is 0: a bare name stays whole
  log::warn(file, ":", where.line(), " (", where.function_name(), "): ", what, " has no entry ", index,
            " (it has ", size, ")");
}

}  // namespace engine
