set(FUZZ_LIBS graphics coreutil platform_markup platform_os)
