#pragma once

#include "engine/catalog/catalog_types.h"

#include <string>
#include <vector>

namespace orx::engine {

struct DictionaryView {
    std::string name;     // SYS.<name>
    std::string synonym;  // the public synonym SQL reaches it by
    std::vector<Column> columns;
    std::string select;   // SQLite SELECT over the orx$ tables
    bool everyone = true; // granted to PUBLIC, else to SELECT_CATALOG_ROLE
};

// Oracle's dictionary views the engine provides, with Oracle's column names and types.
std::vector<DictionaryView> dictionaryViews();

}  // namespace orx::engine
