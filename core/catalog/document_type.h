#pragma once

#include <string>

// The kinds of stored documents and where each kind is kept.
class DocumentType {
public:
    // The folder name of a document type; "" for a type without one.
    static std::string GetDocumentFolderName(int documentType);
};
