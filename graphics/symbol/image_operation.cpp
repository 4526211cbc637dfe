/*
 * Passes image add, modify, change and delete requests along a chain of links, each with an
 * optional strategy that does the work and an optional next link. Add, modify and change recurse:
 * a link runs its own strategy first and then hands the same arguments on, so a link without a
 * strategy merely forwards. The files map travels by reference, so what one strategy alters in it
 * is what the next one receives. Deleting first turns the type name into a list of symbol names
 * through the symbol catalogue.
 */
#include "graphics/symbol/image_operation.h"

#include "core/settings/conf.h"
#include "graphics/symbol/symbol.h"
#include "graphics/symbol/symbol_manager.h"

#include <algorithm>

int ImageTransmitInfo::GetTimeout() {
    CConf conf("fix_Graphics.ini");
    return std::max(10, conf.GetIntValue("ESGriphicsCall", "TimeOut", 20)) * 1000;
}

// Destroying a link destroys the whole tail through m_next, so a link passed as next must come
// from new and must not be deleted elsewhere.
ImageOperation::ImageOperation(ImageOperationStrategy* strategy, ImageOperation* next)
    : m_next(next), m_strategy(strategy) {}

ImageOperation::~ImageOperation() = default;

bool ImageOperation::AddImage(const std::string& typeName, const std::string& imageName,
                              std::map<int, std::string>& files, ImageTransmitInfo& info) {
    bool result = m_strategy ? m_strategy->AddImage(typeName, imageName, files, info) : true;
    return m_next ? m_next->AddImage(typeName, imageName, files, info) : result;
}

bool ImageOperation::ModifyImage(const std::string& a, const std::string& b, std::map<int, std::string>& files,
                                 ImageTransmitInfo& info) {
    bool result = m_strategy ? m_strategy->ModifyImage(a, b, files, info) : true;
    return m_next ? m_next->ModifyImage(a, b, files, info) : result;
}

bool ImageOperation::ChangeImage(const std::string& a, const std::string& b, const std::string& c,
                                 ImageTransmitInfo& info, bool flag) {
    bool result = m_strategy ? m_strategy->ChangeImage(a, b, c, info, flag) : true;
    return m_next ? m_next->ChangeImage(a, b, c, info, flag) : result;
}

bool ImageOperation::DeleteImages(const std::vector<std::string>& symbolNames, const std::string& imageName,
                                  ImageTransmitInfo& info) {
    if (m_strategy)
        m_strategy->DeleteImages(symbolNames, imageName, info);
    return true;
}

bool ImageOperation::DeleteImage(const std::string& typeName, const std::string& imageName,
                                 ImageTransmitInfo& info) {
    CSymbolManager* catalogue = CSymbolManager::Instance();
    std::vector<CSymbol*> symbols;
    // An unknown type name leaves the list empty, and the call ends below before a strategy runs.
    if (CSymbol* symbol = catalogue->FindSymbol(typeName))
        catalogue->FindSymbolList(short(symbol->GetType()), symbols);
    if (symbols.empty())
        return false;
    std::vector<std::string> names;
    for (CSymbol* symbol : symbols) {
        CImageController* controller = symbol->GetImageController();
        // Symbols without a controller are left out; the names may end up empty and are still
        // passed on.
        if (controller && controller->IsRecordedImage(imageName))
            names.push_back(symbol->GetName());
    }
    bool result = true;
    if (m_strategy)
        result = m_strategy->DeleteImages(names, imageName, info);
    if (m_next)
        result = m_next->DeleteImages(names, imageName, info);
    return result;
}
