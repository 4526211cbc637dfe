/*
 * Reads, edits and writes an XML document held in m_doc, on top of pugixml. Callers address
 * elements by handles or by paths: a path is split at whitespace, and each step is either a plain
 * element name or an XPath expression, resolved by GetChildNode. An empty handle stands for the
 * document in path lookups. The single-value getters and setters by path go through GetNode, where
 * setters create missing steps, while the vector forms go through GetNodeList by way of ReadList
 * and WriteList. Numbers, flags and identifiers are converted to and from text around those calls.
 */
#include "core/text/xxml_helper.h"

#include "platform/markup/document_parse.h"
#include "platform/markup/number_text.h"
#include "platform/markup/xml_node_access.h"
#include "platform/os/whole_file.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

using vexa::markup::ToHandle;
using vexa::markup::ToParserNode;

namespace {

// The helper's nodes as the parser holds them; handles are converted at the public operations.
using PNode = pugi::xml_node;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// "Config Router Name" gives three steps. Since whitespace separates steps, an XPath expression
// used as a step cannot contain any. A null or blank path gives no steps.
std::vector<std::string> SplitPath(const char* path) {
    std::vector<std::string> names;
    if (!path)
        return names;
    const char* p = path;
    while (*p) {
        while (IsSpace(*p))
            ++p;
        const char* b = p;
        while (*p && !IsSpace(*p))
            ++p;
        // Blanks at the end of the path leave p equal to b, and without the test they would add an
        // empty name.
        if (p > b)
            names.emplace_back(b, p);
    }
    return names;
}

// The colon is accepted, so a prefixed name such as ns:Item is compared literally, prefix
// included. Bytes from 0x80 up are taken without decoding, which admits names with multibyte
// characters.
bool IsNameStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

// A plain XML name: selected by a direct child lookup rather than through XPath.
bool IsXmlName(const char* s) {
    if (!s || !IsNameStart(static_cast<unsigned char>(*s)))
        return false;
    for (++s; *s; ++s) {
        unsigned char c = static_cast<unsigned char>(*s);
        if (!IsNameStart(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.')
            return false;
    }
    return true;
}

// Integer text as the Windows shell reads it with hexadecimal support: blanks, a sign, then decimal
// digits or "0x" and hexadecimal digits; false when no digit follows.
bool ParseIntHex(const char* p, int& value) {
    if (!p)
        return false;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    uint32_t v = 0;
    // A hexadecimal digit must follow the x; otherwise "0x" is read as decimal and gives 0.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && std::isxdigit(static_cast<unsigned char>(p[2]))) {
        p += 2;
        // Hexadecimal keeps the low 32 bits, so "0xFFFFFFFF" is -1 as a colour value expects.
        for (; std::isxdigit(static_cast<unsigned char>(*p)); ++p) {
            unsigned char c = static_cast<unsigned char>(*p);
            // Setting bit 0x20 folds capitals to lower case, so F and f both give 15; "0xFF" runs
            // through 15 to 255.
            v = (v << 4) | static_cast<uint32_t>(std::isdigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        // Negating in unsigned arithmetic wraps instead of overflowing: "-0x10" becomes -16.
        value = static_cast<int>(negative ? 0u - v : v);
        return true;
    }
    if (!(*p >= '0' && *p <= '9'))
        return false;
    int64_t d = 0;
    // Once d has passed INT32_MAX, further digits are consumed but no longer added, so the 64-bit
    // value cannot overflow however long the text is. The clamp below then settles the result:
    // 99999999999 gives 2147483647. Text after the digits is ignored, so "12px" gives 12.
    for (; *p >= '0' && *p <= '9'; ++p)
        if (d <= INT32_MAX)
            d = d * 10 + (*p - '0');
    if (negative)
        d = -d;
    value = static_cast<int>(d < INT32_MIN ? INT32_MIN : d > INT32_MAX ? INT32_MAX : d);
    return true;
}

std::string IntText(long long v) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion fits. to_chars
    // writes no terminator, which is why the string is built from the end pointer.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string DoubleText(double v) {
    // Shortest text that reads back as the same value.
    char buf[32];
    // to_chars ignores the locale, so the decimal separator in the document is a point on every
    // machine.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Walks the subtree in document order without recursion: documents may nest deeper than the stack.
void AppendText(const pugi::xml_node& node, std::string& out) {
    // Collects only text and CDATA; comments and processing instructions add nothing. For an
    // element holding x, a child with y, and then z, the walk goes down into the child, climbs
    // back and gives xyz.
    pugi::xml_node n = node;
    while (n) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            out += n.value();
        } else if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        // The climb stops at the starting node, so its own siblings stay out of the result, also
        // when the start is a text node or has no children.
        while (n != node && !n.next_sibling())
            n = n.parent();
        if (n == node)
            break;
        n = n.next_sibling();
    }
}

// The node itself, or the document for the null handle.
PNode Context(pugi::xml_document& doc, CXXmlHelper::Node node) {
    return node ? ToParserNode(node) : PNode(doc);
}

// Clamps instead of wrapping: 3000000000 becomes 2147483647.
int AtoiSaturated(const char* text) {
    int64_t v = vexa::markup::ParseLeadingInt(text);
    return static_cast<int>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

} // namespace

CXXmlHelper::CXXmlHelper() {
    // Running out of memory reaches callers as the helper's own exception type instead of
    // bad_alloc.
    try {
        m_doc = std::make_shared<pugi::xml_document>();
    } catch (const std::bad_alloc&) {
        throw XXmlHelperException{"Fail to create COM instance!"};
    }
}

CXXmlHelper::~CXXmlHelper() = default;

// ---- document

bool CXXmlHelper::Load(const char* path) {
    std::string bytes;
    return path && vexa::os::ReadWholeFile(path, bytes) && Parse(bytes);
}

bool CXXmlHelper::LoadXml(const char* xml) {
    return xml && Parse(xml);
}

// Files may be UTF-16, so the text goes by length, not to its first zero byte.
bool CXXmlHelper::Parse(std::string_view text) {
    // Parsing into a separate document leaves the current one untouched when the text is refused.
    // After a success the old tree is destroyed, so handles taken from it must no longer be used.
    pugi::xml_document fresh;
    if (!vexa::markup::ParseDocument(fresh, text).empty())
        return false;
    *m_doc = std::move(fresh);
    return true;
}

bool CXXmlHelper::Save(const char* path) const {
    return path && vexa::os::WriteFileReplacing(path, vexa::markup::WriteDocument(*m_doc, true));
}

std::string CXXmlHelper::str(const char* prefix) const {
    return std::string(prefix ? prefix : "") + vexa::markup::WriteDocument(*m_doc, false);
}

bool CXXmlHelper::CreateProcessInstruction(const char* target, const char* data) {
    if (!IsXmlName(target))
        return false;
    // The instruction goes after whatever the document already holds, so it has to be created
    // before the root element if it is to stand in front of it.
    pugi::xml_node pi = m_doc->append_child(pugi::node_pi);
    if (!pi)
        return false;
    pi.set_name(target);
    pi.set_value(data ? data : "");
    return true;
}

// ---- nodes

CXXmlHelper::Node CXXmlHelper::GetNode(Node node, const char* path, bool create) {
    Node cur = node;
    for (const std::string& name : SplitPath(path)) {
        Node next = GetChildNode(cur, name.c_str());
        if (!next && create)
            next = CreateNode(cur, name.c_str());
        if (!next)
            return Node();
        cur = next;
    }
    return cur;
}

CXXmlHelper::Node CXXmlHelper::GetChildNode(Node node, const char* name) const {
    if (!name || !*name)
        return Node();
    PNode ctx = Context(*m_doc, node);
    if (IsXmlName(name)) {
        // The type test keeps a processing instruction of the same name from being returned; a
        // lookup by name alone would match it.
        for (PNode c = ctx.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element && std::strcmp(c.name(), name) == 0)
                return ToHandle(c);
        return Node();
    }
    // The first match in document order is returned. An expression that selects an attribute gives
    // an empty handle, and one that does not parse or does not yield nodes throws, which is
    // reported as not found.
    try {
        return ToHandle(ctx.select_node(name).node());
    } catch (const pugi::xpath_exception&) {
        return Node();
    }
}

CXXmlHelper::Node CXXmlHelper::GetSingleNode(const char* xpath) const {
    return GetChildNode(Node(), xpath);
}

CXXmlHelper::NodeList CXXmlHelper::GetNodes(const char* xpath) const {
    NodeList list;
    if (!xpath || !*xpath)
        return list;
    try {
        // Matches that are attributes have no node of their own and are left out. A bad expression
        // throws before anything is added, so the list is then empty.
        for (const pugi::xpath_node& n : PNode(*m_doc).select_nodes(xpath))
            if (n.node())
                list.push_back(ToHandle(n.node()));
    } catch (const pugi::xpath_exception&) {
    }
    return list;
}

// The next sibling may be of any kind, text and comments included, so callers looking for elements
// must check what they get.
CXXmlHelper::Node CXXmlHelper::GetNextNode(Node node) const {
    return ToHandle(ToParserNode(node).next_sibling());
}

// Steps through the document in reading order: first child, else the next sibling of the node or
// of its nearest ancestor that has one. The walk is not confined to the starting subtree and ends
// with an empty handle after the last node.
CXXmlHelper::Node CXXmlHelper::GetNextSerialNode(Node node) const {
    PNode start = ToParserNode(node);
    if (!start)
        return Node();
    if (PNode c = start.first_child())
        return ToHandle(c);
    for (PNode n = start; n; n = n.parent())
        if (PNode s = n.next_sibling())
            return ToHandle(s);
    return Node();
}

CXXmlHelper::Node CXXmlHelper::GetParentNode(Node node) const {
    return ToHandle(ToParserNode(node).parent());
}

// Resolves all steps but the last to a single parent, then lists the matches of the last step
// below it. The parent is returned even when nothing matches, so an empty list is not a failure.
// Only the steps up to the parent are created; adding the last one is left to the caller, which
// gets its name in lastName. Matches are appended to list without clearing it.
CXXmlHelper::Node CXXmlHelper::GetNodeList(Node node, const char* path, NodeList& list, std::string& lastName,
                                           bool create) {
    std::vector<std::string> names = SplitPath(path);
    if (names.empty())
        return Node();
    lastName = names.back();
    names.pop_back();
    Node parent = node;
    for (const std::string& name : names) {
        Node next = GetChildNode(parent, name.c_str());
        if (!next && create)
            next = CreateNode(parent, name.c_str());
        if (!next)
            return Node();
        parent = next;
    }
    if (!parent)
        return Node(); // a one-name path from the document has no parent element
    PNode p = ToParserNode(parent);
    if (IsXmlName(lastName.c_str())) {
        for (PNode c = p.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element && lastName == c.name())
                list.push_back(ToHandle(c));
        return parent;
    }
    try {
        // The expression is evaluated from the parent, but it may still select nodes at any depth
        // or outside that parent.
        for (const pugi::xpath_node& n : p.select_nodes(lastName.c_str()))
            if (n.node())
                list.push_back(ToHandle(n.node()));
    } catch (const pugi::xpath_exception&) {
        return Node();
    }
    return parent;
}

// Appends an empty element as the last child. An empty parent handle means the document, which
// takes a new element only while it has no root.
CXXmlHelper::Node CXXmlHelper::CreateNode(Node parent, const char* name) {
    if (!IsXmlName(name))
        return Node();
    PNode ctx = Context(*m_doc, parent);
    if (ctx.type() == pugi::node_document && m_doc->document_element())
        return Node(); // a second root element
    if (ctx.type() != pugi::node_document && ctx.type() != pugi::node_element)
        return Node();
    PNode n = ctx.append_child(pugi::node_element);
    if (n)
        n.set_name(name);
    return ToHandle(n);
}

bool CXXmlHelper::AppendTextNode(Node node, const char* text) {
    PNode ctx = Context(*m_doc, node);
    if (ctx.type() != pugi::node_element)
        return false; // text has no place beside the root element
    return ctx.append_child(pugi::node_pcdata).set_value(text ? text : "");
}

bool CXXmlHelper::DeleteNode(const char* path) {
    // An XPath step such as "/" can lead to the document itself, which is not removable, hence the
    // test.
    Node n = GetNode(Node(), path, false);
    return n && !n.IsDocument() && DeleteNode(n);
}

bool CXXmlHelper::DeleteNode(Node node) {
    PNode n = ToParserNode(node);
    if (!n)
        return false;
    // The document has no parent and is therefore refused. Removal frees the whole subtree, so
    // handles to the node and to anything below it become invalid.
    PNode parent = n.parent();
    return parent && parent.remove_child(n);
}

bool CXXmlHelper::DeleteNode(Node node, const char* name) {
    // Without a node the name is treated as a path from the document; with one it is a single step
    // below that node.
    if (!node)
        return DeleteNode(name);
    Node child = GetChildNode(node, name);
    return child && DeleteNode(child);
}

// ---- single nodes

bool CXXmlHelper::GetNodeValue(Node node, std::string& text) {
    if (!node)
        return false;
    // Collected apart from the output, so a refused call leaves the caller's text as it was and a
    // successful one replaces it.
    std::string out;
    AppendText(ToParserNode(node), out);
    text = std::move(out);
    return true;
}

bool CXXmlHelper::SetNodeValue(Node node, const char* text) {
    PNode n = ToParserNode(node);
    if (n.type() != pugi::node_element)
        return false;
    // Every child goes, elements included, so handles below this node become invalid. The text
    // must not point into the node's own content, because that content is freed before the text is
    // copied.
    while (PNode c = n.first_child())
        n.remove_child(c);
    // Null or empty text leaves the element without a text node.
    if (text && *text)
        return n.append_child(pugi::node_pcdata).set_value(text);
    return true;
}

bool CXXmlHelper::GetAttrValue(Node node, const char* name, std::string& value) {
    PNode n = ToParserNode(node);
    if (n.type() != pugi::node_element || !name)
        return false;
    pugi::xml_attribute a = n.attribute(name);
    if (!a)
        return false;
    value = a.value();
    return true;
}

bool CXXmlHelper::GetAttrValue(Node node, const char* name, int& value) {
    std::string text;
    if (!GetAttrValue(node, name, text))
        return false;
    // Conversion does not decide the result here: the call succeeds whenever the attribute exists.
    // The int form of GetNodeAttr differs, reading hexadecimal as well and failing on text without
    // a number.
    value = AtoiSaturated(text.c_str());
    return true;
}

bool CXXmlHelper::SetAttrValue(Node node, const char* name, const char* value) {
    PNode n = ToParserNode(node);
    if (n.type() != pugi::node_element || !IsXmlName(name))
        return false;
    // An existing attribute is overwritten in place and keeps its position; a new one goes to the
    // end.
    pugi::xml_attribute a = n.attribute(name);
    if (!a)
        a = n.append_attribute(name);
    return a.set_value(value ? value : "");
}

bool CXXmlHelper::SetAttrValue(Node node, const char* name, int value) {
    return SetAttrValue(node, name, IntText(value).c_str());
}

// ---- by path from the document

bool CXXmlHelper::GetNodeValue(const char* path, std::string& value) {
    return GetNodeValue(Node(), path, value);
}
bool CXXmlHelper::GetNodeValue(const char* path, int& value) {
    return GetNodeValue(Node(), path, value);
}
bool CXXmlHelper::SetNodeValue(const char* path, const char* value) {
    return SetNodeValue(Node(), path, value);
}
bool CXXmlHelper::SetNodeValue(const char* path, int value) {
    return SetNodeValue(Node(), path, value);
}
bool CXXmlHelper::SetNodeValue(const char* path, bool value) {
    return SetNodeValue(Node(), path, value);
}

bool CXXmlHelper::GetNodeValue(const char* path, std::vector<std::string>& values) {
    return ReadList(path, nullptr, values);
}

// An element whose text is no number counts as 0 instead of failing the call, so the results stay
// aligned with the elements. Results are appended to what values already holds.
bool CXXmlHelper::GetNodeValue(const char* path, std::vector<int>& values) {
    std::vector<std::string> texts;
    if (!ReadList(path, nullptr, texts))
        return false;
    for (const std::string& t : texts) {
        int v = 0;
        values.push_back(ParseIntHex(t.c_str(), v) ? v : 0);
    }
    return true;
}

bool CXXmlHelper::SetNodeValue(const char* path, const std::vector<std::string>& values) {
    return WriteList(path, nullptr, values);
}

bool CXXmlHelper::SetNodeValue(const char* path, const std::vector<int>& values) {
    std::vector<std::string> texts;
    for (int v : values)
        texts.push_back(IntText(v));
    return WriteList(path, nullptr, texts);
}

// ---- by path from a node

bool CXXmlHelper::GetNodeValue(Node node, const char* path, std::string& value) {
    // GetNode may return the document when a step is an XPath expression; the test keeps the text
    // of the whole document from being taken as one value.
    Node n = GetNode(node, path, false);
    return n && !n.IsDocument() && GetNodeValue(n, value);
}

bool CXXmlHelper::GetNodeValue(Node node, const char* path, int& value) {
    std::string text;
    // False covers both a missing element and text without a number; in either case value keeps
    // what it had, so callers can preset a default.
    return GetNodeValue(node, path, text) && ParseIntHex(text.c_str(), value);
}

bool CXXmlHelper::GetNodeValue(Node node, const char* path, bool& value) {
    std::string text;
    if (!GetNodeValue(node, path, text))
        return false;
    // The comparison is exact: "true" in lower case reads as false, yet the call succeeds because
    // the element exists. The bool setter writes "True" and "False" to match.
    value = text == "True" || text == "1";
    return true;
}

bool CXXmlHelper::GetNodeValue(Node node, const char* path, double& value) {
    std::string text;
    if (!GetNodeValue(node, path, text))
        return false;
    value = vexa::markup::ParseLeadingDouble(text.c_str());
    return true;
}

bool CXXmlHelper::GetNodeValue(Node node, const char* path, OVGuid2& value) {
    std::string text;
    if (!GetNodeValue(node, path, text))
        return false;
    value = OVGuid2(static_cast<long long>(vexa::markup::ParseLeadingInt(text.c_str())));
    return true;
}

bool CXXmlHelper::SetNodeValue(Node node, const char* path, const char* value) {
    // Missing elements along the path are created before the value is written. With a path that
    // has no steps, the given node itself is written.
    Node n = GetNode(node, path, true);
    return n && SetNodeValue(n, value);
}

bool CXXmlHelper::SetNodeValue(Node node, const char* path, int value) {
    return SetNodeValue(node, path, IntText(value).c_str());
}

bool CXXmlHelper::SetNodeValue(Node node, const char* path, bool value) {
    return SetNodeValue(node, path, value ? "True" : "False");
}

bool CXXmlHelper::SetNodeValue(Node node, const char* path, double value) {
    return SetNodeValue(node, path, DoubleText(value).c_str());
}

bool CXXmlHelper::SetNodeValue(Node node, const char* path, OVGuid2 value) {
    // Stored as the decimal text of the 64-bit value, which the matching getter reads back through
    // ParseLeadingInt.
    return SetNodeValue(node, path, IntText(static_cast<long long>(value)).c_str());
}

// ---- attributes

bool CXXmlHelper::GetNodeAttr(const char* path, const char* attr, std::string& value) {
    return GetNodeAttr(Node(), path, attr, value);
}

bool CXXmlHelper::GetNodeAttr(const char* path, const char* attr, int& value) {
    return GetNodeAttr(Node(), path, attr, value);
}

bool CXXmlHelper::SetNodeAttr(const char* path, const char* attr, const char* value) {
    return SetNodeAttr(Node(), path, attr, value);
}

bool CXXmlHelper::SetNodeAttr(const char* path, const char* attr, int value) {
    return SetNodeAttr(Node(), path, attr, value);
}

bool CXXmlHelper::GetNodeAttr(const char* path, const char* attr, std::vector<std::string>& values) {
    // ReadList takes a null attr as a request for element texts, so a null from the caller is
    // replaced before the call.
    return ReadList(path, attr ? attr : "", values);
}

bool CXXmlHelper::GetNodeAttr(const char* path, const char* attr, std::vector<int>& values) {
    std::vector<std::string> texts;
    if (!ReadList(path, attr ? attr : "", texts))
        return false;
    for (const std::string& t : texts) {
        int v = 0;
        values.push_back(ParseIntHex(t.c_str(), v) ? v : 0);
    }
    return true;
}

bool CXXmlHelper::SetNodeAttr(const char* path, const char* attr, const std::vector<std::string>& values) {
    // The replacement of null matters more when writing: WriteList with a null attr would
    // overwrite the contents of the elements.
    return WriteList(path, attr ? attr : "", values);
}

bool CXXmlHelper::SetNodeAttr(const char* path, const char* attr, const std::vector<int>& values) {
    std::vector<std::string> texts;
    for (int v : values)
        texts.push_back(IntText(v));
    return WriteList(path, attr ? attr : "", texts);
}

bool CXXmlHelper::GetNodeAttr(Node node, const char* path, const char* attr, std::string& value) {
    // Reading passes create as false, so looking up an absent attribute never adds elements.
    Node n = GetNode(node, path, false);
    return n && GetAttrValue(n, attr, value);
}

bool CXXmlHelper::GetNodeAttr(Node node, const char* path, const char* attr, int& value) {
    std::string text;
    return GetNodeAttr(node, path, attr, text) && ParseIntHex(text.c_str(), value);
}

bool CXXmlHelper::SetNodeAttr(Node node, const char* path, const char* attr, const char* value) {
    Node n = GetNode(node, path, true);
    return n && SetAttrValue(n, attr, value);
}

bool CXXmlHelper::SetNodeAttr(Node node, const char* path, const char* attr, int value) {
    return SetNodeAttr(node, path, attr, IntText(value).c_str());
}

bool CXXmlHelper::GetNodeValue(const NodeList& list, std::vector<std::string>& values) {
    // One entry per handle, in list order, with an empty string for a node without text.
    for (const Node& n : list) {
        std::string text;
        AppendText(ToParserNode(n), text);
        values.push_back(std::move(text));
    }
    return true;
}

// ---- lists

// attr null reads element texts, else that attribute of the elements that have it.
bool CXXmlHelper::ReadList(const char* path, const char* attr, std::vector<std::string>& values) {
    NodeList list;
    std::string last;
    if (!GetNodeList(Node(), path, list, last, false))
        return false;
    for (const Node& n : list) {
        std::string text;
        if (!attr)
            GetNodeValue(n, text);
        else if (!GetAttrValue(n, attr, text))
            continue;
        values.push_back(std::move(text));
    }
    return true;
}

// Reuses the existing elements in order, appends what is missing and removes the surplus.
bool CXXmlHelper::WriteList(const char* path, const char* attr, const std::vector<std::string>& values) {
    NodeList list;
    std::string last;
    Node parent = GetNodeList(Node(), path, list, last, true);
    if (!parent)
        return false;
    // An XPath name may list elements inside one another, or the parent's own ancestors: replacing a listed
    // element's content or removing it destroys the listed elements within it, which are then passed over,
    // and the parent, which then takes no new elements.
    bool parentGone = false;
    // Must run before the change it prepares for: it climbs parent links, which can be followed
    // only while the nodes still exist. Entries before i are not used again, so clearing the later
    // ones is enough.
    const auto dropInside = [&](std::size_t i) {
        const auto inside = [outer = ToParserNode(list[i])](Node node) {
            // The climb begins at the parent, so a node does not count as being inside itself.
            for (PNode p = ToParserNode(node).parent(); p; p = p.parent())
                if (p == outer)
                    return true;
            return false;
        };
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (list[j] && inside(list[j]))
                list[j] = Node();
        parentGone = parentGone || inside(parent);
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        // For a listed position the handle decides, beyond the list the state of the parent. A
        // value passed over here is dropped, not moved on to the next element.
        if (i < list.size() ? !list[i] : parentGone)
            continue;
        Node n = i < list.size() ? list[i] : CreateNode(parent, last.c_str());
        // Reached when the last step is an XPath expression, from which no element can be made.
        // Values written before this point stay in the document.
        if (!n)
            return false;
        if (attr) {
            SetAttrValue(n, attr, values[i].c_str());
        } else {
            // Needed only when content is replaced: setting an attribute leaves the children
            // alone, and a newly created element contains nothing that is listed.
            if (i < list.size())
                dropInside(i);
            SetNodeValue(n, values[i].c_str());
        }
    }
    // Entries beyond the values are surplus. An empty handle here belongs to an element that went
    // away with one enclosing it, so there is nothing left to remove.
    for (std::size_t i = values.size(); i < list.size(); ++i) {
        if (!list[i])
            continue;
        dropInside(i);
        DeleteNode(list[i]);
    }
    return true;
}
