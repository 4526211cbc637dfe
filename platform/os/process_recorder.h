#pragma once

#include "platform/os/process.h"

#include <vector>

namespace vexa::os {

// Records process starts instead of making them while it lives (tests); started tells what each
// recorded start answers.
class ProcessRecorder {
public:
    explicit ProcessRecorder(bool started = true)
        : m_previous(SetProcessStarter([this, started](const ProcessStart& start) {
              starts.push_back(start);
              return started;
          })) {}
    ~ProcessRecorder() { SetProcessStarter(std::move(m_previous)); }
    ProcessRecorder(const ProcessRecorder&) = delete;
    ProcessRecorder& operator=(const ProcessRecorder&) = delete;

    std::vector<ProcessStart> starts;

private:
    ProcessStarter m_previous;
};

} // namespace vexa::os
