#pragma once

#include <list>
#include <memory>
#include <set>
#include <string>

// How a base name and a number are joined into a name and taken apart again.
class INameRule {
public:
    virtual std::string Combine(const std::string& base, int number) = 0;
    // False when the name has no number part.
    virtual bool Split(const std::string& name, std::string& base, int& number) = 0;

protected:
    ~INameRule() = default; // never deleted through the interface
};

// Joins base and number with one separator character: Router.2.
class DefaultNameRule : public INameRule {
public:
    explicit DefaultNameRule(char separator = '.') : m_separator(separator) {}
    virtual ~DefaultNameRule() = default;

    std::string Combine(const std::string& base, int number) override;
    // Base is everything before the last separator; the rest is read like atoi (0 without digits).
    // False when there is no separator or the number overflows an int.
    bool Split(const std::string& name, std::string& base, int& number) override;

private:
    char m_separator;
};

// Hands out names unique within the set it keeps: base, base.1, base.2 ... A deleted name is
// handed out again first.
class UniqueNameFactory {
public:
    // A null rule makes the factory use (and own) a DefaultNameRule with the dot; a given rule is
    // borrowed and must outlive the factory.
    UniqueNameFactory(const char* base, INameRule* rule = nullptr);
    UniqueNameFactory(const std::list<std::string>& names, const char* base, INameRule* rule = nullptr);
    UniqueNameFactory(const UniqueNameFactory& other);
    UniqueNameFactory& operator=(const UniqueNameFactory& other);
    ~UniqueNameFactory() = default;

    std::string New(bool reserve);
    bool IsExist(const std::string& name) const { return m_names.count(name) != 0; }
    bool AddName(const std::string& name);
    bool DeleteName(const std::string& name);
    void UpdateName(const std::string& oldName, const std::string& newName);
    void Clear();

private:
    // The number of a name in the factory's numbering; false for names of another form.
    bool NumberOf(const std::string& name, int& number) const;

    std::set<std::string> m_names;
    std::string m_freeName;
    std::string m_base;
    int m_seed = 0;
    INameRule* m_rule = nullptr;
    std::unique_ptr<DefaultNameRule> m_ownRule; // set exactly when the factory made its rule
};
