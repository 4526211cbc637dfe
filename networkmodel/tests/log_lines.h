#pragma once
// Collects what one log category receives while it lives, as "<priority> <message>" lines, with the
// category opened down to debug level.

#include <log4cpp/AppenderSkeleton.hh>
#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

#include <string>
#include <vector>

namespace vexa::test {

class LogLines : public log4cpp::AppenderSkeleton {
public:
    explicit LogLines(const std::string& category)
        : AppenderSkeleton("lines"), m_category(log4cpp::Category::getInstance(category)),
          m_priority(m_category.getPriority()) {
        m_category.setPriority(log4cpp::Priority::DEBUG);
        m_category.addAppender(*this); // not owned by the category
    }
    ~LogLines() override {
        m_category.removeAppender(this);
        m_category.setPriority(m_priority);
    }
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
    log4cpp::Priority::Value m_priority;
};

} // namespace vexa::test
