/*
 * Saves a named list of nodes as lines of text and reads it back. DoSave writes the name and the
 * node count, then a text line and a value line per node. Load reads in the same order through a
 * CBlockReader, so a change to one side needs the matching change on the other. The name and text
 * lines pass through ConvertString, with false when saving and true when loading.
 */
#include "graphics/drawing/graphic_path.h"

#include "graphics/drawing/block_reader.h"

namespace {

// Strips spaces, but not tabs, from both ends; a string of nothing but spaces gives an empty one.
std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace

int CGraphicPath::CopyObject(const CGraphicPath& other) {
    if (&other != this) {
        m_name = other.m_name;
        m_nodes = other.m_nodes;
    }
    return 1;
}

bool CGraphicPath::InsertPathEntry(const GraphicPathNode& node) {
    m_nodes.push_back(node);
    return true;
}

void CGraphicPath::DoSave(std::ostream& out) const {
    std::string name = m_name;
    MapStorageHelper::ConvertString(name, false);
    out << name << "\n" << std::to_string(m_nodes.size()) << "\n";
    for (const GraphicPathNode& node : m_nodes) {
        std::string line = node.texts[0];
        // The placeholder keeps later texts in position: "a", "", "c", "", "" gives
        // a$NULL$c$NULL$NULL.
        for (size_t i = 1; i < node.texts.size(); ++i)
            line += "$" + (node.texts[i].empty() ? std::string("NULL") : node.texts[i]);
        MapStorageHelper::ConvertString(line, false);
        out << line << "\n" << std::to_string(node.value) << "\n";
    }
}

bool CGraphicPath::Load(CRWFileEx& file) {
    CBlockReader reader(file);
    if (!reader.Next())
        return reader.EndFound();
    std::string name = reader.Line().str();
    MapStorageHelper::ConvertString(name, true);
    m_name = name;
    int count = 0;
    if (!reader.Next())
        return reader.EndFound();
    if (!(reader.Line() >> count) || count < 1)
        return true;
    for (int n = 0; n < count; ++n) {
        if (!reader.Next())
            return reader.EndFound();
        std::string line = reader.Line().str();
        MapStorageHelper::ConvertString(line, true);
        std::vector<std::string> tokens;
        for (size_t pos = 0; pos < line.size();) {
            const size_t found = line.find('$', pos);
            tokens.push_back(Trim(line.substr(pos, found == std::string::npos ? std::string::npos : found - pos)));
            if (found == std::string::npos)
                break;
            pos = found + 1;
        }
        GraphicPathNode node;
        // Tokens past the fifth are dropped, and missing ones leave their text empty. The first
        // token is kept even when it reads NULL, because DoSave writes no placeholder for it.
        for (size_t i = 0; i < tokens.size() && i < node.texts.size(); ++i)
            if (i == 0 || tokens[i] != "NULL")
                node.texts[i] = tokens[i];
        // The node is appended after its value has been read, so a broken record leaves no
        // half-filled node.
        if (reader.Value(node.value) != 1)
            return reader.EndFound();
        m_nodes.push_back(node);
    }
    return true;
}
