// SPDX-License-Identifier: MIT
#include "categoryregistry.h"

#include "memonames.h"

#include <gtest/gtest.h>

using namespace notepack;

namespace {

using Names = std::vector<std::string>;

// indexOf hands out indexes from 1 in the order names are first asked for. A name equal to an
// earlier one apart from case gets the earlier index, including the non-ASCII byte pairs here, as
// the expected indexes show. "Cafe", without the accented byte, is a new category and takes 5.
TEST(CategoryRegistryTest, NumbersCategoriesInTheOrderOfFirstUse)
{
    CategoryRegistry registry;
    const struct {
        std::string name;
        std::uint32_t index;
    } uses[] = {
        {"test", 1},
        {"Work", 2},
        {"WORK", 2},
        {"Caf\xE9", 3},
        {"CAF\xC9", 3},
        {"test", 1},
        {"work", 2},
        {"\x9C"
         "uvres",
         4},
        {"\x8C"
         "UVRES",
         4},
        {"Cafe", 5},
    };
    // Each call both registers and looks up a name, so the rows must stay in this order; moving
    // one changes the indexes the later rows expect.
    for (const auto &use : uses)
        EXPECT_EQ(registry.indexOf(use.name), use.index) << use.name;
    // Each keeps the spelling it was first asked for with.
    EXPECT_EQ(registry.names(), (Names{"test", "Work", "Caf\xE9",
                                       "\x9C"
                                       "uvres",
                                       "Cafe"}));
}

// Folder names pass through categoryNameOfFolder before they are registered. The two-byte
// sequences in the second row become the single byte of the expected name. Names are cut to 15
// bytes, so "Household accounts 2023" and "household ACCOUNTS 2024" both become "Household accou"
// (nine letters, a space and "accou"), while "Household" stays a category of its own.
TEST(CategoryRegistryTest, FoldersEqualApartFromCaseOrBeyond15BytesShareACategory)
{
    const struct {
        Names folders;
        Names categories;
    } cases[] = {
        {{"Recipes", "RECIPES", "recipes"}, {"Recipes"}},
        {{"Caf\xC3\xA9", "CAF\xC3\x89", "caf\xE9"}, {"Caf\xE9"}},
        {{"Household accounts 2023", "household ACCOUNTS 2024", "Household accou"},
         {"Household accou"}},
        {{"Household accounts", "Household", "Household accou"}, {"Household accou", "Household"}},
    };
    for (const auto &c : cases) {
        // A fresh registry for each case, so each case's names start again from index 1.
        CategoryRegistry registry;
        for (const std::string &folder : c.folders)
            registry.indexOf(categoryNameOfFolder(folder));
        EXPECT_EQ(registry.names(), c.categories) << c.folders.front();
    }
}

// At most 15 categories are allowed. A sixteenth distinct name throws TooManyError, which carries
// every name in first-use order with the refused one last, and the registry keeps only the
// fifteen.
TEST(CategoryRegistryTest, RefusesASixteenthCategoryNamingThemAll)
{
    CategoryRegistry registry;
    Names fifteen;
    for (int i = 1; i <= 15; ++i) {
        fifteen.push_back("Folder " + std::to_string(i));
        EXPECT_EQ(registry.indexOf(fifteen.back()), static_cast<std::uint32_t>(i));
    }
    try {
        registry.indexOf("Caf\xE9");
        FAIL() << "a sixteenth category was taken";
    } catch (const CategoryRegistry::TooManyError &error) {
        Names all = fifteen;
        all.push_back("Caf\xE9");
        EXPECT_EQ(error.names(), all);
        EXPECT_EQ(std::string(error.what()), "more than 15 categories");
    }
    EXPECT_EQ(registry.names(), fifteen);
    // The fifteen still answer, whatever the case.
    EXPECT_EQ(registry.indexOf("FOLDER 15"), 15u);

    // Going on, the refused names add up, each once.
    EXPECT_THROW(registry.indexOf("CAF\xC9"), CategoryRegistry::TooManyError);
    // Refused names add up in the error: "CAF\xC9" matches the refused name apart from case and
    // adds nothing, so "Last" makes 17 names, with index 15 and 16 being the two refused ones.
    try {
        registry.indexOf("Last");
        FAIL() << "a seventeenth category was taken";
    } catch (const CategoryRegistry::TooManyError &error) {
        ASSERT_EQ(error.names().size(), 17u);
        EXPECT_EQ(error.names()[15], "Caf\xE9");
        EXPECT_EQ(error.names()[16], "Last");
    }
    EXPECT_EQ(registry.names(), fifteen);
}

// A name must be 1 to 15 bytes. The empty name and a 16-byte name throw std::length_error rather
// than TooManyError, and neither takes a slot, so a 15-byte name then gets index 1.
TEST(CategoryRegistryTest, RefusesNamesOfTheWrongLength)
{
    CategoryRegistry registry;
    for (const std::string &name : {std::string(), std::string(16, 'x')}) {
        try {
            registry.indexOf(name);
            FAIL() << "took a name of " << name.size() << " bytes";
        } catch (const CategoryRegistry::TooManyError &) {
            FAIL() << "not a name of the wrong length";
        } catch (const std::length_error &) {
        }
    }
    EXPECT_TRUE(registry.names().empty());
    EXPECT_EQ(registry.indexOf(std::string(15, 'x')), 1u);
}

} // namespace
