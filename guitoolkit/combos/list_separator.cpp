/*
 * Keeps the separator apart from the decimal mark: "1,5" goes with ";".
 */
#include "guitoolkit/combos/list_separator.h"

#include <QLocale>

std::string UserListSeparator()
{
    return QLocale::system().decimalPoint() == QStringLiteral(",") ? ";" : ",";
}
