#pragma once

#include <functional>
#include <memory>

// The backend games manager that the menu start creates each time the menu scene starts; the backend client
// provides it and reaches it through MenuLogic::staticManager.
class IGamesManager {
public:
    virtual ~IGamesManager() = default;
};

namespace GamesManagerFactory {

using Factory = std::function<std::shared_ptr<IGamesManager>()>;

// The backend client installs its factory at start-up; until then Create gives none.
void Install(Factory factory);
std::shared_ptr<IGamesManager> Create();

}  // namespace GamesManagerFactory
