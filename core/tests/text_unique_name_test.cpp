/*
 * Checks a factory that hands out a base name first and then the base joined with a number,
 * passing over registered names. New(true) registers what it returns, while New(false) leaves the
 * name unregistered. A deleted name is offered once before numbering goes on. A naming rule, built
 * in or given by the caller, joins and splits base and number.
 */
#include "core/text/unique_name_factory.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace {

TEST(TextUniqueName, HandsOutBaseThenNumbers) {
    UniqueNameFactory f("Router", nullptr);
    EXPECT_EQ(f.New(false), "Router");
    EXPECT_EQ(f.New(false), "Router");
    EXPECT_FALSE(f.IsExist("Router"));
    EXPECT_EQ(f.New(true), "Router");
    EXPECT_EQ(f.New(true), "Router.1");
    EXPECT_EQ(f.New(false), "Router.2");
    EXPECT_EQ(f.New(true), "Router.2");
    EXPECT_TRUE(f.IsExist("Router.2"));
}

TEST(TextUniqueName, ReusesFreedName) {
    UniqueNameFactory f("Router", nullptr);
    f.New(true);
    f.New(true);
    f.New(true);
    EXPECT_TRUE(f.DeleteName("Router.1"));
    EXPECT_FALSE(f.DeleteName("Router.1"));
    EXPECT_EQ(f.New(true), "Router.1");
    // The freed name is used up, so numbering resumes after Router.2.
    EXPECT_EQ(f.New(true), "Router.3");

    f.DeleteName("Router");
    EXPECT_EQ(f.New(false), "Router"); // returned and cleared even without reserving
    EXPECT_FALSE(f.IsExist("Router"));
    EXPECT_EQ(f.New(false), "Router.4");

    f.DeleteName("Router.2");
    EXPECT_TRUE(f.AddName("Router.2")); // re-adding the free name clears it
    EXPECT_EQ(f.New(false), "Router.4");

    // Renaming frees the old name as a deletion would, so the last call gets Router.3 and not
    // Router.4.
    f.UpdateName("Router.3", "Switch");
    EXPECT_FALSE(f.IsExist("Router.3"));
    EXPECT_TRUE(f.IsExist("Switch"));
    EXPECT_EQ(f.New(true), "Router.3");
}

TEST(TextUniqueName, SeedFollowsAddedNames) {
    // Each listed name is the one the seed stands on, so the seed moves 0, 1, 2.
    UniqueNameFactory listed(std::list<std::string>{"Router", "Router.1"}, "Router", nullptr);
    EXPECT_EQ(listed.New(true), "Router.2");

    UniqueNameFactory f(std::list<std::string>{"Router.1", "Router.2", "Other.0"}, "Router", nullptr);
    EXPECT_FALSE(f.AddName("Router.1"));
    EXPECT_EQ(f.New(false), "Router"); // seed still 0
    EXPECT_TRUE(f.AddName("Router"));
    EXPECT_EQ(f.New(false), "Router.3"); // seed moved past 1 and 2

    UniqueNameFactory g("Router", nullptr);
    g.New(true);
    g.AddName("Router.5"); // another number leaves the seed alone
    g.AddName("Router.2");
    EXPECT_EQ(g.New(true), "Router.1");
    EXPECT_EQ(g.New(true), "Router.3"); // skips the taken 2
    g.Clear();
    EXPECT_FALSE(g.IsExist("Router.1"));
    // Clear resets the seed along with the names; otherwise numbering would go on past 3.
    EXPECT_EQ(g.New(true), "Router");
}

TEST(TextUniqueName, DefaultRule) {
    DefaultNameRule rule('_');
    EXPECT_EQ(rule.Combine("a", 7), "a_7");
    struct Case {
        std::string name;
        bool ok;
        std::string base;
        int number;
    };
    // The cut falls at the last separator, so a_b_3 gives a_b and 3. The suffix is read leniently:
    // without digits it counts as 0, and a leading blank or trailing letter is passed over. A
    // number too large for int fails after the base was stored, leaving number at -1.
    const Case cases[] = {
        {"a_b", true, "a", 0},
        {"ab", false, "", -1},
        {"a_b_3", true, "a_b", 3},
        {"x_ -12z", true, "x", -12},
        {"x_99999999999", false, "x", -1},
        {"x_2147483647", true, "x", 2147483647},
    };
    for (const Case& c : cases) {
        std::string base;
        int number = -1;
        EXPECT_EQ(rule.Split(c.name, base, number), c.ok) << c.name;
        EXPECT_EQ(base, c.base) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
    }
}

TEST(TextUniqueName, CustomRuleAndCopies) {
    // Declared before the factory that gets its address, so it is destroyed after it.
    DefaultNameRule dash('-');
    UniqueNameFactory f("Sw", &dash);
    f.New(true);
    EXPECT_EQ(f.New(true), "Sw-1");

    UniqueNameFactory owned("R", nullptr);
    owned.New(true);
    UniqueNameFactory copy(owned);
    {
        UniqueNameFactory assigned("x", nullptr);
        assigned = owned;
        EXPECT_EQ(assigned.New(true), "R.1");
    }
    EXPECT_EQ(copy.New(true), "R.1"); // the copy's rule outlives the other objects
    // All three objects hand out R.1: a copy takes over the registered names and the seed, then
    // advances on its own.
    EXPECT_EQ(owned.New(true), "R.1");
}

} // namespace
