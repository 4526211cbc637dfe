// Writes the sample map package: make_sample OUTPUT.vexa
#include "graphics/module/graphics_module.h"
#include "samples/sample_package.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample OUTPUT.vexa\n");
        return 2;
    }
    // Pages are laid out with fonts, so a GUI application object is needed, but no display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    InitGraphics();

    const char* tmp = std::getenv("TMPDIR");
    std::string scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/make-sample-XXXXXX";
    if (!mkdtemp(scratch.data())) {
        std::perror("make_sample: scratch folder");
        return 1;
    }
    const std::string output = std::filesystem::absolute(argv[1]).string();
    std::error_code ec;
    std::filesystem::remove(output, ec);
    const bool written = vexa::samples::WriteSamplePackage(scratch, output);
    std::filesystem::remove_all(scratch, ec);
    ExitGraphics();
    if (!written) {
        std::fprintf(stderr, "make_sample: could not write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
