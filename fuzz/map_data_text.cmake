set(FUZZ_LIBS guimapviewer coreutil)
