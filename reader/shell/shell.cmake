# The viewer's place in the desktop: the single-instance channel and the file-type registration.
# Included by reader/CMakeLists.txt.
vexa_add_library(vexareader_shell STATIC DIR ${CMAKE_CURRENT_LIST_DIR} NO_UNITY LINKS coreutil platform_os Qt6::Core)
if(TARGET vexareader_shell)
    vexa_add_tests(vexareader_shell_tests DIR ${CMAKE_CURRENT_LIST_DIR}/tests QT
                   LINKS vexareader_shell platform_ui_testing)
endif()
