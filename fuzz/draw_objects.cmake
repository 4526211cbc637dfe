# The drawing objects through the graphics library itself (the fuzz build includes the Qt-based libraries).
set(FUZZ_LIBS graphics coreutil platform_markup Qt6::Gui)
