#pragma once
// Character filters for the restricted edits: an interface that answers whether one typed character is
// allowed, and a filter over a fixed set of characters.

#include <vector>

class IFormat {
public:
    // Releases nothing: a filter may be deleted through this interface.
    virtual ~IFormat() {}
    virtual bool IsCharAllowed(char c) = 0;
};

// A filter over a set of allowed characters, compared byte by byte.
class BaseFormat : public IFormat {
public:
    void SetAllowedChars(const std::vector<char>& chars) { m_allowedChars = chars; }
    // The first count characters of chars (none for a null array or a count below 1).
    void SetAllowedChars(const char* chars, int count);
    bool IsCharAllowed(char c) override;

protected:
    BaseFormat() = default;

private:
    std::vector<char> m_allowedChars;
};

class CustomFormat : public BaseFormat {
public:
    explicit CustomFormat(const std::vector<char>& chars) { SetAllowedChars(chars); }
    CustomFormat(const char* chars, int count) { SetAllowedChars(chars, count); }
};
