set(FUZZ_LIBS vexawidget networkmodel coreutil platform_markup platform_os)
