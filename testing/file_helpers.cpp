/*
 * Reads, writes, lists and compares files for tests, and runs external programs. Touch writes
 * through WriteFile, while ReadBytes and Snapshot read through ReadFile, so contents pass in
 * binary mode and unchanged. Listings are sorted because directory iteration has no fixed order,
 * which makes results from two folders comparable.
 */
#include "testing/file_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace vexa::test {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::string s = ReadFile(path);
    return {s.begin(), s.end()};
}

void WriteFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string Touch(const std::string& path, const std::string& text) {
    WriteFile(path, text);
    return path;
}

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself and not at its target, so a dangling link still counts.
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(folder, ec))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& root) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(e.path(), root).string();
        // Folders get an entry of their own, so an empty one still shows up as a difference.
        if (e.is_directory())
            out.emplace_back(rel + "/", "");
        else
            out.emplace_back(rel, ReadFile(e.path().string()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string NoiseBytes(std::size_t size, unsigned seed) {
    // The standard fixes the output of mt19937, so one seed gives the same bytes on every
    // platform.
    std::mt19937 gen(seed);
    std::string s(size, '\0');
    for (auto& c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

int RunTool(const std::vector<std::string>& argv, const std::string& cwd, const std::string& outFile) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execvp needs a null pointer at the end. The vector is built before the fork and points into
    // argv, which outlives the call.
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(127);
        int out = open(outFile.empty() ? "/dev/null" : outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            close(out);
        }
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, 2);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    // A child ended by a signal has no exit code and gives -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace vexa::test
