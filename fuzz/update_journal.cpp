// Journals found at start in an installation's update state folder, as a killed apply (or anything
// else) left them: recovery undoes them in a scratch installation that has a link to a folder beside
// it. Whatever the lines say, nothing outside the installation is removed or replaced.
#include "update/apply/update_apply.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const std::string& WorkFolder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vexa-fuzz-journal-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return folder;
}

void Write(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

std::string Read(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[256];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// The scratch installation, made once: what recovery may change is laid down again per input.
void Prepare(const std::string& root, const std::string& outside) {
    static bool made = false;
    if (!made) {
        for (const std::string& folder : {root, root + "/bin", outside, outside + "/dir", outside + "/empty"})
            ::mkdir(folder.c_str(), 0755);
        Write(outside + "/victim.txt", "outside");
        Write(outside + "/dir/keep.txt", "kept");
        if (::symlink("../../outside", (root + "/bin/link").c_str()) != 0 ||
            ::symlink("../outside/victim.txt", (root + "/bin/file-link").c_str()) != 0)
            std::abort();
        made = true;
    }
    vexa::update::RemoveTree(root + "/.update");
    for (const std::string& folder :
         {root + "/.update", root + "/.update/backup", root + "/.update/backup/bin"})
        ::mkdir(folder.c_str(), 0755);
    Write(root + "/bin/a.txt", "new a");
    Write(root + "/.update/backup/bin/a.txt", "old a");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string work = WorkFolder();
    const std::string root = work + "/root", outside = work + "/outside";
    Prepare(root, outside);
    Write(root + "/.update/journal", std::string(reinterpret_cast<const char*>(data), size));

    vexa::update::RecoverJournal(root, nullptr);

    struct stat st;
    if (Read(outside + "/victim.txt") != "outside" || Read(outside + "/dir/keep.txt") != "kept" ||
        ::lstat((outside + "/empty").c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        std::abort();
    // The links themselves are no file or folder an apply made.
    if (::lstat((root + "/bin/link").c_str(), &st) != 0 || !S_ISLNK(st.st_mode) ||
        ::lstat((root + "/bin/file-link").c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        std::abort();
    return 0;
}
