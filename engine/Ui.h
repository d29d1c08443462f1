#pragma once

// The interface toolkit, one header per part: the rectangle of an element (UiRect.h), the basic
// elements (Widgets.h), the scroll view (ScrollView.h) and the layouts (UiLayout.h).

#include "engine/ScrollView.h"
#include "engine/UiLayout.h"
#include "engine/UiRect.h"
#include "engine/Widgets.h"
