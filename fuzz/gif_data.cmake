set(FUZZ_LIBS guitoolkit)
