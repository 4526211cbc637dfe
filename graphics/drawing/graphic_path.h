#pragma once
// A named, ordered list of path nodes (five texts and a number each) with a record of its own in the
// line-text page format. No end marker follows the record.

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class CRWFileEx;

struct GraphicPathNode {
    std::array<std::string, 5> texts;
    int32_t value = 0;
};

class CGraphicPath {
public:
    explicit CGraphicPath(std::string name = {}) : m_name(std::move(name)) {}

    // Copies name and nodes; answers 1.
    int CopyObject(const CGraphicPath& other);
    // Appends a copy; true.
    bool InsertPathEntry(const GraphicPathNode& node);
    // "!name", the node count, then per node "!t1$t2$t3$t4$t5" (empty texts after the first as "NULL") and
    // its value.
    void DoSave(std::ostream& out) const;
    // Appends the nodes read. A line that cannot be read ends the reading: true at the object end marker,
    // false at the end of the file; the nodes read so far stay.
    bool Load(CRWFileEx& file);

    const std::string& GetName() const { return m_name; }
    const std::vector<GraphicPathNode>& GetNodes() const { return m_nodes; }

private:
    std::string m_name;
    std::vector<GraphicPathNode> m_nodes;
};
