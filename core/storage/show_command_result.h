#pragma once

#include <string>
#include <vector>

// The name of one stored show-command output: device, command and the writer's time text, joined
// as host-name form + "$$$" + command + "$$$" + time + ".txt" (command and time escaped so that
// the only dot is the one before "txt").
class CShowCommandResultFileName {
public:
    CShowCommandResultFileName() = default;
    CShowCommandResultFileName(const std::string& device, const std::string& command, const std::string& time)
        : m_strDevice(device), m_strCommand(command), m_strTime(time) {}

    const char* GetDevice() const { return m_strDevice.c_str(); }
    const char* GetCommand() const { return m_strCommand.c_str(); }
    const char* GetTime() const { return m_strTime.c_str(); }
    void SetDevice(const std::string& device) { m_strDevice = device; }
    void SetCommand(const std::string& command) { m_strCommand = command; }
    void SetTime(const std::string& time) { m_strTime = time; }

    std::string ToStr() const;
    // False when the name lacks either "$$$"; the parts are then partly set.
    bool FromStr(const std::string& fileName);
    // File patterns of every result of this device, and of this device and command.
    std::string ToDeviceFilterStr() const;
    std::string ToDeviceAndCommandFilterStr() const;

private:
    std::string m_strDevice;
    std::string m_strCommand;
    std::string m_strTime;
};

// The result files of one folder.
class CShowCommandResultManager {
public:
    explicit CShowCommandResultManager(const std::string& folder);

    // Appends each file matching a device and command pair, its parsed name and file name at the
    // same position, pair by pair in the given order and by name within a pair. An empty list,
    // or "*", stands for every device or command. A file several pairs match comes once per pair.
    void GetResults(std::vector<CShowCommandResultFileName>& results, std::vector<std::string>& fileNames,
                    std::vector<std::string> devices, std::vector<std::string> commands) const;

private:
    std::string m_strFolder;
};
