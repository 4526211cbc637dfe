#pragma once
// The reader and writer of a document's file. A document makes a fresh one for each head read, body read
// and save (Document::CreateSerializable) and drops it afterwards.

#include <memory>
#include <string>

namespace vexa::docengine {

class Node;

class Serializable {
public:
    virtual ~Serializable() = default;
    virtual bool LoadHead() = 0;
    virtual bool Load() = 0;
    virtual bool Save() = 0;
    virtual bool DeleteFile() = 0;
    virtual std::unique_ptr<Serializable> Clone() const = 0;
};

// A serializer of one node's file; the node is borrowed and outlives the serializer.
class SerializeFile : public Serializable {
public:
    // The two texts name a format and a file kind; null or empty when the node's own names serve.
    SerializeFile(Node* node, const char* format, const char* kind);
    SerializeFile(const SerializeFile&) = default;
    SerializeFile& operator=(const SerializeFile&) = default;

    Node* GetNode() const { return m_node; }

private:
    Node* m_node;
    std::string m_format;
    std::string m_kind;
};

} // namespace vexa::docengine
