#include "catalog_fixture.h"

namespace orx::engine::testing {
namespace {

using DictionaryViewsTest = CatalogFixture;

// Each public synonym of a SYS view must reach a view that runs and whose result columns are the
// ones the catalog reports to the translator.
TEST_F(DictionaryViewsTest, EveryViewRunsWithTheColumnsTheCatalogReports) {
    createDeveloper("SCOTT");
    createTable("SCOTT", "T", {"A"});
    db_->setSessionUser("SCOTT");
    auto synonyms = db_->prepare("SELECT name FROM orx$synonyms WHERE owner = 'PUBLIC' AND table_owner = 'SYS'");
    std::vector<std::string> names;
    while (synonyms.step()) names.push_back(synonyms.text(0));
    ASSERT_GT(names.size(), 50u);
    for (const std::string& name : names) {
        const ResolvedObject view = catalog_->resolve("SYS", std::nullopt, name, Access::Select);
        auto statement = db_->prepare("SELECT * FROM " + quoteIdentifier(view.storageName));
        ASSERT_NO_THROW(statement.run()) << name;
        ASSERT_EQ(static_cast<std::size_t>(statement.columnCount()), view.columns.size()) << name;
        for (int i = 0; i < statement.columnCount(); ++i)
            EXPECT_EQ(statement.columnName(i), view.columns[static_cast<std::size_t>(i)].name) << name;
    }
}

}  // namespace
}  // namespace orx::engine::testing
