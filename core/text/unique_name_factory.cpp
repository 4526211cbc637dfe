/*
 * Hands out and tracks names made of a base and a number, with an INameRule doing the joining and
 * splitting. Three pieces of state work together: the set of names in use, the seed from which New
 * starts searching, and a single freed name that New returns ahead of the others. AddName moves
 * the seed on when a name takes its number, and DeleteName stores the freed name.
 */
#include "core/text/unique_name_factory.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <sstream>

std::string DefaultNameRule::Combine(const std::string& base, int number) {
    std::ostringstream out;
    out << base << m_separator << number;
    return out.str();
}

// "a.b.3" splits into "a.b" and 3, "Router." gives 0 and "Router.2x" gives 2. An overflowing
// number returns false after base has been overwritten, so base counts only on success.
bool DefaultNameRule::Split(const std::string& name, std::string& base, int& number) {
    std::string::size_type pos = name.rfind(m_separator);
    if (pos == std::string::npos)
        return false;
    base = name.substr(0, pos);
    const char* p = name.c_str() + pos + 1;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // One above INT_MAX is let through here so that -2147483648 can still be read; the range
        // test after the sign is applied refuses the positive case. Checking after each digit also
        // keeps the 64-bit value from overflowing.
        if (value > static_cast<int64_t>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX || value < INT_MIN)
        return false;
    number = static_cast<int>(value);
    return true;
}

UniqueNameFactory::UniqueNameFactory(const char* base, INameRule* rule) : m_base(base ? base : "") {
    if (rule) {
        m_rule = rule;
    } else {
        m_ownRule = std::make_unique<DefaultNameRule>('.');
        m_rule = m_ownRule.get();
    }
}

UniqueNameFactory::UniqueNameFactory(const std::list<std::string>& names, const char* base, INameRule* rule)
    : UniqueNameFactory(base, rule) {
    // The delegated constructor has already set the base and the rule, which AddName needs to
    // recognise numbered names.
    for (const std::string& name : names)
        AddName(name);
}

// A copy borrows the same given rule, or makes its own copy of an owned default rule.
UniqueNameFactory::UniqueNameFactory(const UniqueNameFactory& other)
    : m_names(other.m_names), m_freeName(other.m_freeName), m_base(other.m_base), m_seed(other.m_seed),
      m_rule(other.m_rule) {
    if (other.m_ownRule) {
        // Without its own rule the copy would keep pointing at the one owned by other and dangle
        // once that factory is gone.
        m_ownRule = std::make_unique<DefaultNameRule>(*other.m_ownRule);
        m_rule = m_ownRule.get();
    }
}

UniqueNameFactory& UniqueNameFactory::operator=(const UniqueNameFactory& other) {
    if (this != &other) {
        UniqueNameFactory copy(other);
        m_names.swap(copy.m_names);
        m_freeName.swap(copy.m_freeName);
        m_base.swap(copy.m_base);
        m_seed = copy.m_seed;
        m_rule = copy.m_rule;
        // Moving the pointer leaves the rule object at its address, so the m_rule just taken from
        // the copy stays valid.
        m_ownRule = std::move(copy.m_ownRule);
    }
    return *this;
}

bool UniqueNameFactory::NumberOf(const std::string& name, int& number) const {
    // The bare base name counts as number 0, which is why a seed of 0 makes New offer it first.
    if (name == m_base) {
        number = 0;
        return true;
    }
    std::string base;
    int n = 0;
    if (!m_rule->Split(name, base, n) || base != m_base)
        return false;
    number = n;
    return true;
}

std::string UniqueNameFactory::New(bool reserve) {
    if (!m_freeName.empty()) {
        std::string name;
        name.swap(m_freeName);
        if (reserve)
            m_names.insert(name);
        return name;
    }
    if (m_seed == 0) {
        if (reserve) {
            m_seed = 1;
            m_names.insert(m_base);
        }
        return m_base;
    }
    int seed = m_seed;
    std::string candidate;
    do {
        candidate = m_rule->Combine(m_base, seed);
        ++seed;
    } while (IsExist(candidate));
    if (reserve) {
        // The seed moves only when the name is reserved, so repeated calls without reserve give
        // the same answer while the set stays unchanged.
        m_seed = seed;
        m_names.insert(candidate);
    }
    return candidate;
}

bool UniqueNameFactory::AddName(const std::string& name) {
    if (!m_names.insert(name).second)
        return false;
    int number = 0;
    // Only a name that takes the seed's own number forces a new search. With Router.1 and Router.2
    // present and seed 0, adding Router collects 0, 1 and 2, and the seed moves to 3.
    if (NumberOf(name, number) && number == m_seed) {
        ++m_seed;
        std::set<int> used;
        for (const std::string& n : m_names)
            if (NumberOf(n, number))
                used.insert(number);
        while (used.count(m_seed))
            ++m_seed;
    }
    // A freed name that is added again by hand must not be handed out a second time.
    if (m_freeName == name)
        m_freeName.clear();
    return true;
}

bool UniqueNameFactory::DeleteName(const std::string& name) {
    if (m_names.erase(name) == 0)
        return false;
    // There is one slot: a second deletion before the next New replaces the name remembered by the
    // first.
    m_freeName = name;
    return true;
}

void UniqueNameFactory::UpdateName(const std::string& oldName, const std::string& newName) {
    if (oldName == newName)
        return;
    DeleteName(oldName);
    AddName(newName);
}

void UniqueNameFactory::Clear() {
    m_names.clear();
    m_seed = 0;
    m_freeName.clear();
}
