#pragma once

#include <string>

// The kinds of stored documents: their descriptions, file extensions (without a dot) and folders.
class DocumentType {
public:
    DocumentType() = default;
    DocumentType(const DocumentType&) {}
    DocumentType& operator=(const DocumentType&) { return *this; }

    static constexpr int DeviceList = 1;
    static constexpr int SubnetList = 2;
    static constexpr int Vexa = 3;
    static constexpr int Zorem = 4;
    static constexpr int Velt = 5;
    static constexpr int Kalo = 6;
    static constexpr int Tulvar = 7;
    static constexpr int Pellin = 8;
    static constexpr int ProtectCfgSet = 9;
    static constexpr int Mirel = 10;
    static constexpr int OVImp = 11;
    static constexpr int Maskel = 13;
    static constexpr int Pindle = 14;
    static constexpr int SwitchGroup = 15;
    static constexpr int Site = 16;
    static constexpr int LinkGroup = 17;

    // "unknown document" for a kind without a description.
    static std::string GetDocTypeDescription(int documentType);
    // "txt" for a kind without an extension of its own.
    static std::string GetDocumentExtensionName(int documentType);
    // The folder name of a document type; "" for a type without one.
    static std::string GetDocumentFolderName(int documentType);
};
