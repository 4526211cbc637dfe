#pragma once
// Property exchange of command-bar controls: a control writes its settings under keys when storing and reads
// them back when loading, so a saved bar or a copied control keeps them. Numbers are kept as text written
// independent of the locale.

#include <map>
#include <string>

namespace vexa::ui {

class CXTPPropExchange {
public:
    // A store to write into (loading false) or, once filled, to read from.
    explicit CXTPPropExchange(bool loading = false) : m_loading(loading) {}

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }
    // Turns a filled store round so the same values are read back.
    void SetLoading(bool loading) { m_loading = loading; }

    bool Has(const std::string& key) const { return m_values.count(key) != 0; }
    // The text under key, empty when absent.
    std::string Get(const std::string& key) const;
    void Set(const std::string& key, const std::string& value) { m_values[key] = value; }
    const std::map<std::string, std::string>& Values() const { return m_values; }

private:
    bool m_loading;
    std::map<std::string, std::string> m_values;
};

// Each exchanges value under key: storing writes it; loading reads it, taking the default when the key is
// missing or does not hold a number.
void PX_Int(CXTPPropExchange* px, const std::string& key, int& value, int defaultValue = 0);
void PX_Double(CXTPPropExchange* px, const std::string& key, double& value, double defaultValue = 0);
void PX_String(CXTPPropExchange* px, const std::string& key, std::string& value,
               const std::string& defaultValue = {});

} // namespace vexa::ui
