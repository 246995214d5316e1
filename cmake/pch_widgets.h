// Precompiled header of the widget layers and the tests.
#pragma once
#ifdef __cplusplus
#include "pch_core.h"
#include <QtWidgets>
#endif
