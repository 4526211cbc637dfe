#pragma once
// Environment variables set for the life of the object; what was there before comes back at its end.

#include <cstdlib>
#include <string>
#include <vector>

namespace shell_test {

class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        m_saved.push_back({name, old ? old : "", old != nullptr});
        setenv(name, value.c_str(), 1);
    }

private:
    struct Saved {
        std::string name;
        std::string value;
        bool had;
    };
    std::vector<Saved> m_saved;
};

} // namespace shell_test
