# The RTF codec needs no Qt: its own sources build here, without the rest of the UI layer.
if(NOT TARGET fuzz_rtf_codec)
    set(rtf_dir ${CMAKE_SOURCE_DIR}/platform/ui/richtext)
    add_library(fuzz_rtf_codec STATIC ${rtf_dir}/rtf_code_page.cpp ${rtf_dir}/rtf_document.cpp
                                      ${rtf_dir}/rtf_reader.cpp ${rtf_dir}/rtf_writer.cpp)
    target_compile_options(fuzz_rtf_codec PRIVATE ${VEXA_WARNINGS})
endif()
set(FUZZ_LIBS fuzz_rtf_codec)
