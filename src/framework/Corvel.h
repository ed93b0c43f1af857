// The project's namespaces: each layer sees the names of those below it.
#pragma once

namespace Runtime {}

namespace Corvel {
using namespace Runtime;
}

namespace ProjectApp {
using namespace Corvel;
}

namespace GamePlay {
using namespace ProjectApp;
}
