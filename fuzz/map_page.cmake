# The page readers through the graphics library itself, with the widget library's highlight classes.
set(FUZZ_LIBS vexawidget graphics coreutil platform_markup platform_docengine Qt6::Gui)
