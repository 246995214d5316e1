// Precompiled header of the lower layers: Qt Core and Gui, no widgets.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#endif
