/*
 * Translates between names and vertex numbers around KShortestPaths: the nodes become numbered
 * vertices, the links become edges, and each walk of numbers that comes back is turned into a list
 * of names.
 */
#include "guitoolkit/graphpath/graph_path_calc.h"

#include "guitoolkit/graphpath/k_shortest_paths.h"

#include <string_view>
#include <unordered_map>

namespace nsGraphPath {

void GraphPathCalc::Calc(const std::set<std::string>& nodes,
                         const std::set<std::pair<std::string, std::string>>& links, const std::string& from,
                         const std::string& to, std::vector<std::vector<std::string>>& paths, int k) {
    paths.clear();
    TopologyGraph graph;
    // The keys are views into the strings held by nodes, which must stay unchanged while the map
    // is in use.
    std::unordered_map<std::string_view, int> number;
    number.reserve(nodes.size());
    for (const std::string& name : nodes)
        number.emplace(name, graph.AddVertex(name));
    auto s = number.find(from), t = number.find(to);
    if (s == number.end() || t == number.end())
        return;
    for (const auto& [a, b] : links) {
        auto na = number.find(a), nb = number.find(b);
        if (na == number.end() || nb == number.end())
            continue;
        // The edges are directed, so a link between A and B is added once as A to B and once as B
        // to A.
        graph.AddEdge(na->second, nb->second, 1);
        graph.AddEdge(nb->second, na->second, 1);
    }
    for (const std::vector<int>& walk : KShortestPaths(graph, k, s->second, t->second)) {
        std::vector<std::string> names;
        names.reserve(walk.size());
        for (int v : walk)
            names.push_back(graph.Vertices()[size_t(v)].name);
        paths.push_back(std::move(names));
    }
}

} // namespace nsGraphPath
