#pragma once

#include "core/base/ov_guid2.h"
#include "platform/markup/xml_node.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The one exception CXXmlHelper throws.
struct XXmlHelperException {
    std::string message;
};

// One XML document with element texts and attributes addressed by short paths: element names
// separated by white space ("response result"), each selecting, from the node reached so far, the
// first child element of that name (any other text is taken as an XPath step). A null node stands
// for the document itself. Copies share the document.
class CXXmlHelper {
public:
    using Node = vexa::markup::XmlNode;
    using NodeList = std::vector<Node>;

    CXXmlHelper();
    CXXmlHelper(const CXXmlHelper&) = default;
    CXXmlHelper& operator=(const CXXmlHelper&) = default;
    virtual ~CXXmlHelper();

    // Document. A failed load leaves the document as it was.
    bool Load(const char* path);
    bool LoadXml(const char* xml);
    bool Save(const char* path) const;
    std::string str(const char* prefix) const;
    std::shared_ptr<vexa::markup::XmlDocument> GetDocument() const { return m_doc; }
    bool CreateProcessInstruction(const char* target, const char* data);

    // Nodes.
    Node GetNode(Node node, const char* path, bool create);
    Node GetChildNode(Node node, const char* name) const;
    Node GetNodeByXpath(Node node, const char* xpath) const { return GetChildNode(node, xpath); }
    Node GetSingleNode(const char* xpath) const;
    NodeList GetNodes(const char* xpath) const;
    Node GetNextNode(Node node) const;
    Node GetNextSerialNode(Node node) const;
    Node GetParentNode(Node node) const;
    // The parent of the nodes the path's last name selects (listed in document order), or null.
    Node GetNodeList(Node node, const char* path, NodeList& list, std::string& lastName, bool create);
    Node CreateNode(Node parent, const char* name);
    bool AppendTextNode(Node node, const char* text);
    bool DeleteNode(const char* path);
    bool DeleteNode(Node node);
    bool DeleteNode(Node node, const char* name);

    // Single nodes. A null node gives false.
    static bool GetNodeValue(Node node, std::string& text);
    static bool SetNodeValue(Node node, const char* text);
    static bool GetAttrValue(Node node, const char* name, std::string& value);
    static bool GetAttrValue(Node node, const char* name, int& value); // atoi: non-numbers read 0
    static bool SetAttrValue(Node node, const char* name, const char* value);
    static bool SetAttrValue(Node node, const char* name, int value);

    // By path from the document. Getters never create; setters create missing elements.
    bool GetNodeValue(const char* path, std::string& value);
    bool GetNodeValue(const char* path, int& value);
    bool GetNodeValue(const char* path, std::vector<std::string>& values);
    bool GetNodeValue(const char* path, std::vector<int>& values);
    bool SetNodeValue(const char* path, const char* value);
    bool SetNodeValue(const char* path, int value);
    bool SetNodeValue(const char* path, bool value);
    bool SetNodeValue(const char* path, const std::vector<std::string>& values);
    bool SetNodeValue(const char* path, const std::vector<int>& values);

    // By path from a node.
    bool GetNodeValue(Node node, const char* path, std::string& value);
    bool GetNodeValue(Node node, const char* path, int& value);
    bool GetNodeValue(Node node, const char* path, bool& value);
    bool GetNodeValue(Node node, const char* path, double& value);
    bool GetNodeValue(Node node, const char* path, OVGuid2& value);
    bool SetNodeValue(Node node, const char* path, const char* value);
    bool SetNodeValue(Node node, const char* path, int value);
    bool SetNodeValue(Node node, const char* path, bool value);
    bool SetNodeValue(Node node, const char* path, double value);
    bool SetNodeValue(Node node, const char* path, OVGuid2 value);

    // Attributes of addressed elements.
    bool GetNodeAttr(const char* path, const char* attr, std::string& value);
    bool GetNodeAttr(const char* path, const char* attr, int& value);
    bool GetNodeAttr(const char* path, const char* attr, std::vector<std::string>& values);
    bool GetNodeAttr(const char* path, const char* attr, std::vector<int>& values);
    bool SetNodeAttr(const char* path, const char* attr, const char* value);
    bool SetNodeAttr(const char* path, const char* attr, int value);
    bool SetNodeAttr(const char* path, const char* attr, const std::vector<std::string>& values);
    bool SetNodeAttr(const char* path, const char* attr, const std::vector<int>& values);
    bool GetNodeAttr(Node node, const char* path, const char* attr, std::string& value);
    bool GetNodeAttr(Node node, const char* path, const char* attr, int& value);
    bool SetNodeAttr(Node node, const char* path, const char* attr, const char* value);
    bool SetNodeAttr(Node node, const char* path, const char* attr, int value);

    // Appends the text of every listed node; always true.
    bool GetNodeValue(const NodeList& list, std::vector<std::string>& values);

private:
    bool Parse(std::string_view text);
    bool ReadList(const char* path, const char* attr, std::vector<std::string>& values);
    bool WriteList(const char* path, const char* attr, const std::vector<std::string>& values);

    std::shared_ptr<vexa::markup::XmlDocument> m_doc;
};
