#pragma once

#include <string>
#include <vector>

// A file or folder path held as text. Both '/' and '\\' separate when the path is split; the
// separator this class adds is '/'. Nothing is cached: every operation splits the current text.
class Pathname {
public:
    Pathname() = default;
    Pathname(const char* text) : m_path(text ? text : "") {}
    Pathname(const std::string& text) : m_path(text) {}
    Pathname(char c, unsigned int n) : m_path(n, c) {}

    Pathname& operator=(const char* text) {
        m_path = text ? text : "";
        return *this;
    }
    Pathname& operator=(const std::string& text) {
        m_path = text;
        return *this;
    }

    char& operator[](unsigned int i) { return m_path[i]; }
    const char& operator[](unsigned int i) const { return m_path[i]; }
    const char* data() const { return m_path.c_str(); }
    operator const char*() const { return m_path.c_str(); }
    unsigned int length() const { return static_cast<unsigned int>(m_path.length()); }
    bool isNull() const { return m_path.empty(); }

    // Parts of the path.
    std::string dir() const;
    std::string dirComp() const;
    std::string file() const;
    std::string fileExt() const;
    std::string extComp() const;
    std::string fileHead() const;
    std::string fileBase() const;
    std::string fileTail() const;

    // Extending; each returns the path so calls chain.
    Pathname& append(const char* text);
    Pathname& append(int n);
    Pathname& append(int n, const std::string& format);
    Pathname& append(double x);
    Pathname& append(double x, const std::string& format);
    Pathname& appendSlash();
    Pathname& appendFile(const char* name);

    // Questions to the file system; an empty path answers false (or 0).
    bool exists() const;
    bool isReadable() const;
    bool isWritable() const;
    bool isExecutable() const;
    bool isDirectory() const;
    bool isFile() const;
    bool isLink() const;
    int size() const;
    bool isOwned() const;
    bool spaceAvailable(int* freeKb, float* freeFraction, std::string* message) const;

    // Changes to the file system.
    bool mkdir(short mode) const;
    bool mkdirHier(short mode) const;
    bool removeFile(bool recursive) const;
    bool chmodFile(short mode, bool recursive) const;
    bool copyFile(const Pathname& target, bool recursive, bool wait) const;
    bool moveFile(const Pathname& target) const;
    bool linkFile(const Pathname& target) const;
    std::vector<Pathname> dirContents() const;
    Pathname resolve() const;

    static int dirContentsComparisonFunction(const Pathname* a, const Pathname* b);
    static int removeFiles(const std::string& folder, const std::string& ext);
    static int removeFiles(const std::string& folder);
    static void replaceExtName(const std::string& folder, const std::string& oldExt,
                               const std::string& newExt);
    static bool isPathChar(char c);
    static std::string transToFileName(const std::string& text);
    static std::string transFromFileName(const std::string& text);

protected:
    std::string m_path;

private:
    std::string::size_type fileStart() const;
    std::string::size_type extStart() const;
    std::string::size_type firstDot() const;
};
