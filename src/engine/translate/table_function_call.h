#pragma once

namespace orx::engine::translate {

// How TABLE(pkg.function(...)) in FROM reaches SQLite: the table-valued function
// orx_rows('N:PKG.FUNCTION', name1, value1, ...), whose row columns are "$1".."$8", which the
// translator renames to the collection's columns. The PL/SQL runtime registers it.
inline constexpr const char* tableFunctionModule = "orx_rows";
inline constexpr int tableFunctionColumns = 8;
// Argument pairs one call can pass.
inline constexpr int tableFunctionArguments = 24;

}  // namespace orx::engine::translate
