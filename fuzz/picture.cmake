set(FUZZ_LIBS platform_ui)
