// Every kind of widget, for windows and their binding classes. The layout format is in docs/layouts.md.
#pragma once

#include "runtime/widgets/Controls.h"
#include "runtime/widgets/Packages.h"
#include "runtime/widgets/Text.h"
