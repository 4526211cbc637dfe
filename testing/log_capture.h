#pragma once
// Captures one log category while it lives, as "<priority number> <message>" lines.

#include <log4cpp/AppenderSkeleton.hh>
#include <log4cpp/Category.hh>

#include <string>
#include <vector>

namespace vexa::test {

class LogCapture : public log4cpp::AppenderSkeleton {
public:
    explicit LogCapture(const std::string& category)
        : AppenderSkeleton("capture"), m_category(log4cpp::Category::getInstance(category)) {
        m_category.addAppender(*this); // not owned by the category
    }
    ~LogCapture() override { m_category.removeAppender(this); }
    void close() override {}
    bool requiresLayout() const override { return false; }
    void setLayout(log4cpp::Layout*) override {}

    std::vector<std::string> lines;

protected:
    void _append(const log4cpp::LoggingEvent& event) override {
        lines.push_back(std::to_string(event.priority) + " " + event.message);
    }

private:
    log4cpp::Category& m_category;
};

} // namespace vexa::test
