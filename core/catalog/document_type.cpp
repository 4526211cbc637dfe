#include "core/catalog/document_type.h"

#include <array>
#include <utility>

std::string DocumentType::GetDocumentFolderName(int documentType) {
    static constexpr std::array<std::pair<int, const char*>, 16> kFolders{{
        {1, "DeviceList"},
        {2, "SubnetList"},
        {3, "Vexa"},
        {4, "Zorem"},
        {5, "Velt"},
        {6, "Kalo"},
        {7, "Tulvar"},
        {8, "Pellin"},
        {9, "ProtectedConfigSet"},
        {10, "DeviceAnnotation"},
        {11, "ImplementConsole"},
        {13, "Maskel"},
        {14, "Pindle"},
        {15, "SwitchGroup"},
        {16, "Site"},
        {17, "LinkGroup"},
    }};
    for (const auto& [type, name] : kFolders)
        if (type == documentType)
            return name;
    return "";
}
