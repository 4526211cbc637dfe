#pragma once
// Which ways lead from one device to another: up to k paths between two named nodes of a topology, shortest
// first, by hop count. Every link joins its nodes both ways with weight 1; paths need not be simple (a walk
// back and forth over a link comes in its turn), and a link given in both orientations counts twice.

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace nsGraphPath {

class GraphPathCalc {
public:
    // Clears paths, then fills it with up to k paths from `from` to `to` (the shortest even for k below 1),
    // each the names from start to end.
    // Nothing when either name is unknown or `to` cannot be reached; the empty path of from == to is left
    // out. Links naming an unknown node are ignored.
    static void Calc(const std::set<std::string>& nodes,
                     const std::set<std::pair<std::string, std::string>>& links, const std::string& from,
                     const std::string& to, std::vector<std::vector<std::string>>& paths, int k);
};

} // namespace nsGraphPath
