#pragma once
// A node of the document framework: a node type, a name and a 64-bit id. The framework knows nothing of the
// system's id class; -1 is the "no id" value the callers use.

#include <cstdint>
#include <string>

namespace vexa::docengine {

class Node {
public:
    Node(int nodeType, std::string name, int64_t guid);
    Node(const Node&) = default;
    Node& operator=(const Node&) = default;
    virtual ~Node() = default;

    int GetNodeType() const { return m_nodeType; }
    virtual const std::string& GetName() const { return m_name; }
    virtual void SetName(const std::string& name);
    int64_t GetGuid() const { return m_guid; }
    void SetGuid(int64_t guid) { m_guid = guid; }

protected:
    // Told after the name changed.
    virtual void OnRename() {}

private:
    int m_nodeType;
    std::string m_name;
    int64_t m_guid;
};

} // namespace vexa::docengine
