/*
 * Answers from the two stored paths, asking the disk afresh at each validity check.
 */
#include "mapwidget/archive/map_path.h"

#include "core/base/pathname.h"

bool CMapPath::IsValid() const {
    return Pathname(m_zipPath).exists() && Pathname(m_unzipPath).exists();
}

std::string CMapPath::GetMapName(bool verify) const {
    if (verify && !IsValid())
        return {};
    return Pathname(m_zipPath).fileHead();
}
