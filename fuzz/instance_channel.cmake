set(FUZZ_LIBS vexareader_shell Qt6::Core)
