/*
 * Reads and builds an XML document through a cursor of three node handles: the level's parent, the
 * current element and the child left behind on the way out. Each load replaces the document and
 * resets the cursor, the saved positions and the error. The readers by name find an element, take
 * its text and convert it; the adders turn values into text and meet in AddText, which moves the
 * cursor to the new element. Handles are valid only while their nodes live, so code that removes
 * nodes or replaces the document must also mend m_pos and m_saved.
 */
#include "platform/markup/markup.h"

#include "platform/markup/document_parse.h"
#include "platform/markup/name_codec.h"
#include "platform/markup/number_text.h"
#include "platform/os/whole_file.h"

#include <charconv>
#include <cstring>
#include <limits>

using vexa::markup::NameKey;

namespace {

// Clamps instead of truncating: 3000000000 read into an int gives 2147483647, not a wrapped
// negative. Both limits of T must fit in int64_t; an unsigned 64-bit T would have its maximum
// turned into -1 here.
template <class T> T Saturate(int64_t v) {
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (v > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

bool IsText(const pugi::xml_node& n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

bool HasChildElement(const pugi::xml_node& n) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return true;
    return false;
}

template <class T> bool AddNumber(CMarkup& m, const char* name, T value, int flags) {
    // The longest 64-bit value takes 20 characters. One byte is held back for the terminator,
    // which to_chars does not write and AddElem needs to measure the text.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf - 1, value);
    *r.ptr = '\0';
    return m.AddElem(name, static_cast<const char*>(buf), flags);
}

} // namespace

CMarkup::CMarkup() : m_doc(std::make_unique<pugi::xml_document>()) {
    ResetPos();
}

CMarkup::CMarkup(const std::string& doc) : CMarkup() {
    SetDoc(doc);
}

// The document and the in-place text live on the heap, so the handles in m_pos and m_saved still
// lead to the right nodes after a move. The object moved from has no document until another is
// assigned to it.
CMarkup::CMarkup(CMarkup&&) noexcept = default;
CMarkup& CMarkup::operator=(CMarkup&&) noexcept = default;
CMarkup::~CMarkup() = default;

// ---- documents

bool CMarkup::Load(const std::string& path) {
    std::string bytes;
    if (!vexa::os::ReadWholeFile(path, bytes)) {
        m_doc->reset();
        ResetPos();
        m_saved.clear();
        m_error = "cannot read file";
        return false;
    }
    return Parse(bytes);
}

bool CMarkup::SetDoc(const std::string& text) {
    return Parse(text);
}

bool CMarkup::SetDoc(const char* text) {
    return Parse(text ? std::string_view(text) : std::string_view());
}

bool CMarkup::Parse(std::string_view text) {
    m_saved.clear();
    m_error = vexa::markup::ParseDocument(*m_doc, text);
    // An earlier in-place parse may have left the old nodes pointing into m_source, so that text
    // is freed only once the document has been replaced.
    m_source.reset();
    ResetPos();
    return m_error.empty();
}

bool CMarkup::SetDocInPlace(std::string&& text) {
    m_saved.clear();
    // The old nodes may point into the old m_source, so they go before it is replaced. The new
    // text reaches its final place before the parse, because the new nodes will point into that
    // very buffer.
    m_doc->reset();
    m_source = std::make_unique<std::string>(std::move(text));
    m_error = vexa::markup::ParseDocumentInPlace(*m_doc, m_source->data(), m_source->size());
    if (!m_error.empty())
        m_source.reset();
    ResetPos();
    return m_error.empty();
}

bool CMarkup::Save(const std::string& path) const {
    return vexa::os::WriteFileReplacing(path, GetDoc());
}

std::string CMarkup::GetDoc() const {
    return vexa::markup::WriteDocument(*m_doc, true);
}

// Tells only whether there is a root element: false for a new document and after a failed load,
// which leaves the document empty.
bool CMarkup::IsWellFormed() const {
    return static_cast<bool>(m_doc->document_element());
}

// ---- positions

void CMarkup::ResetPos() {
    m_pos = Pos{*m_doc, pugi::xml_node(), pugi::xml_node()};
}

bool CMarkup::FindElem(const char* name) {
    NameKey key(name);
    // The search starts behind the current element, so repeated calls with one name walk through
    // the siblings of that name; it never wraps round to earlier ones.
    pugi::xml_node n = m_pos.main ? m_pos.main.next_sibling() : m_pos.parent.first_child();
    for (; n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && key.Matches(n.name())) {
            m_pos.main = n;
            m_pos.child = pugi::xml_node();
            return true;
        }
    }
    return false;
}

bool CMarkup::IntoElem() {
    if (!m_pos.main)
        return false;
    // The child position becomes the current element, so going in again after OutOfElem resumes
    // where the level was left. After a FindElem there is no child, and a search inside starts at
    // the first node.
    m_pos.parent = m_pos.main;
    m_pos.main = m_pos.child;
    m_pos.child = pugi::xml_node();
    return true;
}

bool CMarkup::OutOfElem() {
    if (m_pos.parent.type() != pugi::node_element)
        return false;
    m_pos.child = m_pos.main;
    m_pos.main = m_pos.parent;
    m_pos.parent = m_pos.parent.parent();
    return true;
}

std::string CMarkup::GetTagName() const {
    return m_pos.main ? vexa::markup::DecodeName(m_pos.main.name()) : std::string();
}

bool CMarkup::RemoveElem() {
    if (!m_pos.main)
        return false;
    const pugi::xml_node gone = m_pos.main;
    const auto within = [&gone](pugi::xml_node n) {
        for (; n; n = n.parent())
            if (n == gone)
                return true;
        return false;
    };
    // Must run before the removal, because the test climbs through the parents of nodes that
    // remove_child frees.
    for (auto it = m_saved.begin(); it != m_saved.end();) {
        Pos& saved = it->second;
        if (within(saved.child))
            saved.child = pugi::xml_node();
        if (within(saved.parent) || within(saved.main))
            it = m_saved.erase(it);
        else
            ++it;
    }
    // The first child's previous sibling is looked up only when there can be one (a reader removing as it
    // goes always removes the first).
    pugi::xml_node before = gone == m_pos.parent.first_child() ? pugi::xml_node() : gone.previous_sibling();
    while (before && before.type() != pugi::node_element)
        before = before.previous_sibling();
    // The cursor leaves the element before its node is freed. With A, B, C and B current, A
    // becomes current and the next FindElem yields C. After removing the first element none is
    // current, so an AddElem then appends at the end of the level, not at the front.
    m_pos.main = before;
    m_pos.child = pugi::xml_node();
    return m_pos.parent.remove_child(gone);
}

bool CMarkup::SavePos(const std::string& name) {
    m_saved[name] = m_pos;
    return true;
}

bool CMarkup::RestorePos(const std::string& name) {
    auto it = m_saved.find(name);
    if (it == m_saved.end())
        return false;
    m_pos = it->second;
    return true;
}

// ---- data

// An in-place parse keeps an element's leading text in the element itself (value()); other parses leave
// that empty and give the text its own child node.
std::string CMarkup::GetData() const {
    if (!m_pos.main)
        return std::string();
    const char* own = m_pos.main.value();
    pugi::xml_node first = m_pos.main.first_child();
    if (!first)
        return own;
    // The common leaf has its text in one node and needs no joining. Otherwise text and CDATA
    // pieces are joined and comments skipped, so ab, a comment and cd read as abcd; a child
    // element anywhere makes the result empty.
    if (!*own && IsText(first) && !first.next_sibling())
        return first.value();
    std::string text = own;
    for (pugi::xml_node c = first; c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element)
            return std::string();
        if (IsText(c))
            text += c.value();
    }
    return text;
}

bool CMarkup::SetData(const std::string& value, int flags) {
    if (!m_pos.main || HasChildElement(m_pos.main))
        return false;
    if (*m_pos.main.value())
        m_pos.main.text().set(""); // the text an in-place parse kept in the element
    // Whatever else the element holds goes too, comments included, so the new value stands alone.
    // An empty value adds no node.
    while (m_pos.main.first_child())
        m_pos.main.remove_child(m_pos.main.first_child());
    if (!value.empty())
        m_pos.main.append_child((flags & kWithCData) ? pugi::node_cdata : pugi::node_pcdata)
            .set_value(value.c_str());
    return true;
}

// The text of the element that FindElem(name) finds, or null when none follows.
const char* CMarkup::FoundText(const char* name) {
    if (!FindElem(name))
        return nullptr;
    // The pointer leads into the document or into m_scratch, so it must be used before the
    // document changes or a later call refills m_scratch. The first cases repeat those of GetData
    // to spare a copy of the text.
    const char* own = m_pos.main.value();
    pugi::xml_node first = m_pos.main.first_child();
    if (!first)
        return own;
    if (!*own && IsText(first) && !first.next_sibling())
        return first.value();
    m_scratch = GetData();
    return m_scratch.c_str();
}

bool CMarkup::GetData(const char* name, std::string& value) {
    const char* t = FoundText(name);
    if (!t)
        return false;
    value = t;
    return true;
}

bool CMarkup::GetData(const char* name, int& value) {
    const char* t = FoundText(name);
    if (!t)
        return false;
    value = Saturate<int>(vexa::markup::ParseLeadingInt(t));
    return true;
}

bool CMarkup::GetData(const char* name, long& value) {
    const char* t = FoundText(name);
    if (!t)
        return false;
    value = Saturate<long>(vexa::markup::ParseLeadingInt(t));
    return true;
}

bool CMarkup::GetData(const char* name, long long& value) {
    const char* t = FoundText(name);
    if (!t)
        return false;
    value = vexa::markup::ParseLeadingInt(t);
    return true;
}

bool CMarkup::GetData(const char* name, double& value) {
    const char* t = FoundText(name);
    if (!t)
        return false;
    value = vexa::markup::ParseLeadingDouble(t);
    return true;
}

bool CMarkup::GetData(const char* name, bool& value) {
    const char* t = FoundText(name);
    if (!t)
        return false;
    value = Saturate<int>(vexa::markup::ParseLeadingInt(t)) != 0;
    return true;
}

// ---- adding

bool CMarkup::AddText(const char* name, const char* value, std::size_t size, int flags) {
    if (!name || !*name)
        return false;
    if (m_pos.parent.type() == pugi::node_document && m_doc->document_element())
        return false; // one root element only
    pugi::xml_node n = m_pos.main ? m_pos.parent.insert_child_after(pugi::node_element, m_pos.main)
                                  : m_pos.parent.append_child(pugi::node_element);
    if (!n)
        return false;
    if (vexa::markup::IsPlainName(name))
        n.set_name(name);
    else
        n.set_name(vexa::markup::EncodeName(name).c_str());
    // An empty value gets no text node, so value may be null when size is 0, as AddNode passes it.
    if (size > 0)
        n.append_child((flags & kWithCData) ? pugi::node_cdata : pugi::node_pcdata).set_value(value, size);
    m_pos.main = n;
    m_pos.child = pugi::xml_node();
    return true;
}

bool CMarkup::AddElem(const char* name, const char* value, int flags) {
    return AddText(name, value, value ? std::strlen(value) : 0, flags);
}

bool CMarkup::AddElem(const char* name, const std::string& value, int flags) {
    return AddText(name, value.c_str(), value.size(), flags);
}

bool CMarkup::AddElem(const char* name, int value, int flags) {
    return AddNumber(*this, name, value, flags);
}
bool CMarkup::AddElem(const char* name, unsigned int value, int flags) {
    return AddNumber(*this, name, value, flags);
}
bool CMarkup::AddElem(const char* name, long value, int flags) {
    return AddNumber(*this, name, value, flags);
}
bool CMarkup::AddElem(const char* name, unsigned long value, int flags) {
    return AddNumber(*this, name, value, flags);
}
bool CMarkup::AddElem(const char* name, long long value, int flags) {
    return AddNumber(*this, name, value, flags);
}
bool CMarkup::AddElem(const char* name, unsigned long long value, int flags) {
    return AddNumber(*this, name, value, flags);
}

bool CMarkup::AddElem(const char* name, double value, int flags) {
    // Fixed notation with 20 decimals, as stored files have always held; the largest double needs
    // 309 integer digits.
    char buf[400];
    // At most a sign, 309 digits, a point and 20 decimals are written, 331 characters, so the
    // conversion fits the buffer. 0.5 is stored as 0.50000000000000000000.
    auto r = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::fixed, 20);
    *r.ptr = '\0';
    return AddText(name, buf, static_cast<std::size_t>(r.ptr - buf), flags);
}

bool CMarkup::AddNode(int nodeType, const std::string& text) {
    if (nodeType != kNodeElement)
        return false;
    return AddText(text.c_str(), nullptr, 0, 0);
}

// ---- attributes

std::string CMarkup::GetAttrib(const char* name) const {
    if (!m_pos.main || !name)
        return std::string();
    return m_pos.main.attribute(name).value();
}

bool CMarkup::GetAttrib(const char* name, int& value) const {
    // A missing attribute reads as the empty text, so as 0: readers of records that omit it rely on
    // the value being reset rather than kept from the record before.
    value = Saturate<int>(vexa::markup::ParseLeadingInt(GetAttrib(name).c_str()));
    return true;
}

bool CMarkup::SetAttrib(const char* name, const char* value) {
    // Attribute names are not encoded as element names are, so one that is not plain is refused.
    if (!m_pos.main || !name || !*name || !vexa::markup::IsPlainName(name))
        return false;
    pugi::xml_attribute a = m_pos.main.attribute(name);
    if (!a)
        a = m_pos.main.append_attribute(name);
    return a.set_value(value ? value : "");
}

bool CMarkup::SetAttrib(const char* name, int value) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf - 1, value);
    *r.ptr = '\0';
    return SetAttrib(name, buf);
}

std::string CMarkup::GetAttribName(int index) const {
    if (!m_pos.main || index < 0)
        return std::string();
    for (pugi::xml_attribute a = m_pos.main.first_attribute(); a; a = a.next_attribute())
        if (index-- == 0)
            return a.name();
    return std::string();
}

std::vector<std::string> CMarkup::GetAttribNams() const {
    std::vector<std::string> names;
    // The empty name that GetAttribName gives past the last attribute ends the loop. Each call
    // counts from the first attribute, so the cost grows with the square of their number.
    for (int i = 0;; ++i) {
        std::string name = GetAttribName(i);
        if (name.empty())
            break;
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> CMarkup::GetElemNames() {
    Pos saved = m_pos;
    // Out and back in drops the child position but keeps the current element.
    if (OutOfElem())
        IntoElem();
    else
        ResetPos();
    std::vector<std::string> names;
    while (FindElem())
        names.push_back(GetTagName());
    m_pos = saved;
    return names;
}

std::string CMarkup::EscapeText(const std::string& text, int flags) {
    std::string out;
    out.reserve(text.size());
    // Each character is looked at once, so the '&' of a reference just written is not escaped
    // again. AddElem and SetData take raw text, which is escaped when the document is written:
    // text escaped here and then added as plain text would turn &lt; into &amp;lt; in the file.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += (flags & kEscapeQuotes) ? "&quot;" : "\"";
            break;
        case '\'':
            out += (flags & kEscapeQuotes) ? "&apos;" : "'";
            break;
        default:
            out += c;
        }
    }
    return out;
}
