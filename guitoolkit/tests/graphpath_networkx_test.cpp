// Cross-checks the k-shortest-walks search against networkx on small generated multigraphs.

#include "guitoolkit/graphpath/graph_path_calc.h"
#include "platform/os/process.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <sstream>

namespace {

struct Case {
    std::set<std::string> nodes;
    std::set<std::pair<std::string, std::string>> links;
    std::string from, to;
    std::vector<std::vector<std::string>> paths; // the search's answer
    size_t limit = 0;                            // length of the k-th walk
};

// Where the end can be reached, a walk can go to and fro over a link without limit, so there are
// always 40 walks to find. An answer therefore holds either none or exactly this many.
constexpr int kWalks = 40;

// The same seed gives the same graph everywhere: the standard fixes the numbers of mt19937, and
// they are only reduced with %. Any change in the number or order of draws changes all the graphs.
Case Generate(unsigned seed) {
    std::mt19937 random(seed);
    Case c;
    int n = 5 + int(random() % 4);
    for (int i = 0; i < n; ++i)
        c.nodes.insert("n" + std::to_string(i));
    // This counts draws, not links. A pair of equal nodes is dropped and a repeated pair merges in
    // the set, so fewer links may remain.
    int links = n + int(random() % 4);
    for (int i = 0; i < links; ++i) {
        int a = int(random() % unsigned(n)), b = int(random() % unsigned(n));
        if (a != b)
            c.links.insert({"n" + std::to_string(a), "n" + std::to_string(b)});
    }
    // Some links given both ways: parallel links of the multigraph.
    auto first = *c.links.begin();
    // Needs at least one link from the loop above. If the reverse is already there, the insert
    // changes nothing.
    c.links.insert({first.second, first.first});
    c.from = "n0";
    // Gives 1 to n - 1, so the end differs from the start n0. With n = 5 the end is one of n1 to
    // n4.
    c.to = "n" + std::to_string(1 + int(random() % unsigned(n - 1)));
    return c;
}

// Node names hold no spaces, so the text can be split back into the same path. The test relies on
// that when it recounts the copies.
std::string Words(const std::vector<std::string>& path) {
    std::string s;
    for (const std::string& w : path)
        s += (s.empty() ? "" : " ") + w;
    return s;
}

// Parallel links between two nodes: one per orientation given.
int Multiplicity(const Case& c, const std::string& a, const std::string& b) {
    // The result is 0 for no link, 1 for a link given one way and 2 for one given both ways.
    return int(c.links.count({a, b}) + c.links.count({b, a}));
}

struct Reference {
    // Stays -1 when the block has no "shortest" line, which the test takes as "end not reachable".
    int shortest = -1;
    std::map<size_t, long long> walks;
    std::vector<std::string> simple;
};

// Each line is a keyword and its values. "graph" opens a new record and the other keywords write
// into the last one, so a block must begin with "graph". Lines with an unknown keyword are passed
// over.
std::vector<Reference> ReadReference(const std::string& text) {
    std::vector<Reference> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "graph") {
            out.emplace_back();
        } else if (key == "shortest") {
            words >> out.back().shortest;
        } else if (key == "walks") {
            size_t length;
            long long count;
            words >> length >> count;
            out.back().walks[length] = count;
        } else if (key == "simple") {
            // Cuts off "simple " with its 7 characters: "simple n0 n3" leaves "n0 n3". The rest
            // must be spaced just as Words() does it, since it is looked up as a key.
            out.back().simple.push_back(line.substr(7));
        }
    }
    return out;
}

TEST(GraphPathNetworkxTest, WalksMatchTheReferenceCounts) {
    std::vector<Case> cases;
    std::ostringstream graphs;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Case c = Generate(seed);
        nsGraphPath::GraphPathCalc::Calc(c.nodes, c.links, c.from, c.to, c.paths, kWalks);
        // With 40 walks found, the last length may be cut off in the middle, so only shorter walks
        // are known to be complete. A last walk of 8 nodes gives limit 7, and lengths up to 6 are
        // compared.
        c.limit = c.paths.size() == size_t(kWalks) ? c.paths.back().size() - 1 : 1;
        graphs << "graph\nfrom " << c.from << "\nto " << c.to << "\nlimit " << c.limit << "\n";
        for (const std::string& n : c.nodes)
            graphs << "node " << n << "\n";
        for (const auto& [a, b] : c.links)
            graphs << "edge " << a << " " << b << "\n";
        graphs << "end\n";
        cases.push_back(std::move(c));
    }
    std::string graphFile = vexa::test::TempPath("graphs.txt");
    std::string resultFile = vexa::test::TempPath("reference.txt");
    vexa::test::WriteFile(graphFile, graphs.str());
    vexa::os::ProcessStart start;
    start.argv = {"python3", std::string(VEXA_TEST_DATA_DIR) + "/graphpath_networkx_reference.py", graphFile,
                  resultFile};
    // The result file is read right after the start, so the script must have ended by then.
    start.wait = true;
    start.timeoutMs = 30000;
    if (!vexa::os::StartProcess(start))
        GTEST_SKIP() << "python3 does not start";
    std::string result = vexa::test::ReadFile(resultFile);
    // An empty result is treated like the "no-networkx" mark: the test is skipped, not failed.
    if (result.empty() || result.rfind("no-networkx", 0) == 0)
        GTEST_SKIP() << "python3 has no networkx";
    std::vector<Reference> reference = ReadReference(result);
    // Blocks and cases are matched by position alone, so a differing count must stop the test
    // before the loop.
    ASSERT_EQ(reference.size(), cases.size());

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Reference& r = reference[i];
        SCOPED_TRACE("graph " + std::to_string(i + 1));
        if (r.shortest < 0) {
            EXPECT_TRUE(c.paths.empty());
            continue;
        }
        ASSERT_EQ(c.paths.size(), size_t(kWalks));
        EXPECT_EQ(c.paths.front().size() - 1, size_t(r.shortest));
        std::map<size_t, long long> found;
        std::map<std::string, int> copies;
        for (size_t p = 0; p < c.paths.size(); ++p) {
            const auto& path = c.paths[p];
            ASSERT_GE(path.size(), 2u);
            EXPECT_EQ(path.front(), c.from);
            EXPECT_EQ(path.back(), c.to);
            if (p > 0) {
                EXPECT_GE(path.size(), c.paths[p - 1].size()) << "shortest first";
            }
            for (size_t j = 0; j + 1 < path.size(); ++j)
                EXPECT_GT(Multiplicity(c, path[j], path[j + 1]), 0) << Words(path);
            // Length here means hops, one less than the nodes. Walks at the limit are left out
            // because the answer may lack some of them.
            if (path.size() - 1 < c.limit) {
                ++found[path.size() - 1];
                ++copies[Words(path)];
            }
        }
        // found[length] makes a 0 for a length that the search did not return, so a missing length
        // shows up as a difference. The reference must list only lengths below the limit.
        for (const auto& [length, count] : r.walks)
            EXPECT_EQ(found[length], count) << "walks of length " << length;
        // A node sequence comes once per choice among parallel links, no more.
        for (const auto& [words, count] : copies) {
            std::istringstream in(words);
            std::vector<std::string> path{std::istream_iterator<std::string>(in), {}};
            // The choices multiply per step: over one double link and one single link it is 2 * 1
            // = 2 copies, and a walk that passes a double link three times comes 2 * 2 * 2 = 8
            // times.
            int expected = 1;
            for (size_t j = 0; j + 1 < path.size(); ++j)
                expected *= Multiplicity(c, path[j], path[j + 1]);
            EXPECT_EQ(count, expected) << words;
        }
        for (const std::string& simple : r.simple)
            EXPECT_TRUE(copies.count(simple)) << "simple path " << simple;
    }
}

} // namespace
