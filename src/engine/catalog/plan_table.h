#pragma once

#include "engine/catalog/catalog.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orx::engine {

// A version text as a comparable release number: "8.1.7.4.0" gives 81, "10.2.0.4.0" 102.
int releaseNumber(std::string_view version);

// The columns of PLAN_TABLE as the release's utlxplan.sql (or, from 10g, SYS.PLAN_TABLE$) defines
// them, in order: name and Oracle type.
std::vector<std::pair<std::string, std::string>> planTableColumns(std::string_view version);

// CREATE TABLE plan_table (...) of the release, as utlxplan.sql runs it in a user's schema.
std::string planTableDdl(std::string_view version);

// From 10g every user shares SYS.PLAN_TABLE$, a temporary table of session rows, through the
// public synonym PLAN_TABLE; earlier releases have none until a user runs utlxplan.sql.
bool hasSharedPlanTable(std::string_view version);
void createSharedPlanTable(Catalog& catalog, std::string_view version);

}  // namespace orx::engine
