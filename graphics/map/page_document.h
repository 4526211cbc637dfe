#pragma once
// The page as a document of the document framework: its name, file path, extension, status and modified
// flag. For callers that hold a page but use nothing of it beyond what every document has, so they need
// not see the page's class.

#include "platform/docengine/document.h"

class CNetMap;

vexa::docengine::Document& PageDocument(CNetMap& page);
const vexa::docengine::Document& PageDocument(const CNetMap& page);
