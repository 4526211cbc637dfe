set(FUZZ_LIBS networkmodel coreutil)
