set(FUZZ_LIBS guimapviewer platform_ui networkmodel coreutil)
