# The page readers through the graphics library itself.
set(FUZZ_LIBS graphics coreutil platform_markup platform_docengine Qt6::Gui)
