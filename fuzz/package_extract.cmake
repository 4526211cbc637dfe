set(FUZZ_LIBS vexawidget coreutil platform_ui platform_zip platform_os)
