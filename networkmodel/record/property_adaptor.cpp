/*
 * Defines the one shared adaptor pointer, null until a host sets it.
 */
#include "networkmodel/record/property_adaptor.h"

PropertyDataAdaptor* PropertyAdaptor::pAdaptor_ = nullptr;
