/*
 * Answers what a stored document kind is called, which extension its files have and which folder
 * they go in. The three public methods share one constant table and one lookup; each picks a
 * column and supplies its own fallback text. No state changes, so calls can come in any order.
 */
#include "core/catalog/document_type.h"

#include <array>

namespace {

// One row per kind; a null column means the kind has no entry in it.
struct DocumentKindRow {
    int type;
    const char* description;
    const char* extension;
    const char* folder;
};

// Row 12 has no texts, so it gives the same answers as a number that is not in the table.
constexpr std::array<DocumentKindRow, 17> kDocumentKinds{{
    {1, "Device Group", "devList", "DeviceList"},
    {2, "Subnet Group", "subnetList", "SubnetList"},
    {3, "Vexa", "map", "Vexa"},
    {4, "Zorem", "monitor", "Zorem"},
    {5, "Velt", "Velt", "Velt"},
    {6, "Kalo", "Kalo", "Kalo"},
    {7, "Tulvar", "Tulvar", "Tulvar"},
    {8, nullptr, "Pellin", "Pellin"},
    {9, "Protect Config Set", "pcs", "ProtectedConfigSet"},
    {10, "Device Mirel", "Mirel", "DeviceAnnotation"},
    {11, "OV Implement console", "OVImp", "ImplementConsole"},
    {12, nullptr, nullptr, nullptr},
    {13, "Maskel", nullptr, "Maskel"},
    {14, "Pindle", nullptr, "Pindle"},
    {15, nullptr, "swGroup", "SwitchGroup"},
    {16, "Site", "site", "Site"},
    {17, "Link Group", "linkGroup", "LinkGroup"},
}};

const char* DocumentKindColumn(int documentType, const char* DocumentKindRow::*column, const char* missing) {
    // Kind 13 has a row but a null extension, so it yields "txt", just as kind 99 does without a
    // row. The fallback must not be null, because the callers build a std::string from the result.
    for (const DocumentKindRow& row : kDocumentKinds)
        if (row.type == documentType)
            return row.*column ? row.*column : missing;
    return missing;
}

} // namespace

std::string DocumentType::GetDocTypeDescription(int documentType) {
    return DocumentKindColumn(documentType, &DocumentKindRow::description, "unknown document");
}

std::string DocumentType::GetDocumentExtensionName(int documentType) {
    return DocumentKindColumn(documentType, &DocumentKindRow::extension, "txt");
}

std::string DocumentType::GetDocumentFolderName(int documentType) {
    return DocumentKindColumn(documentType, &DocumentKindRow::folder, "");
}
