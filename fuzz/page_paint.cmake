# Pages through the graphics library, with the widget library's highlight classes registered.
set(FUZZ_LIBS vexawidget graphics coreutil platform_markup platform_docengine Qt6::Widgets)
