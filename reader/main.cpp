// The viewer program: makes the application object and runs it.

#include "reader/app/vexa_reader_app.h"
#include "reader/shell/runtime_folder.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Before the toolkit starts: without a session's runtime folder it would make its own in TMPDIR.
    vexa::reader::UseRuntimeFolder();
    QApplication qt(argc, argv);
    std::vector<std::string> args(argv, argv + argc);
    CVexaReaderApp app(args);
    const int started = app.StartUp();
    if (started != 1) {
        app.ExitInstance();
        // A file handed to the viewer already running is a successful start.
        return app.HandedToRunningViewer() ? 0 : 1;
    }
    const int code = QApplication::exec();
    const int exitCode = app.ExitInstance();
    return code != 0 ? code : exitCode;
}
