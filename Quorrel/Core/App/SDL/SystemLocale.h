// The languages the desktop asks programs to speak, most preferred first, as
// it names them ("de_DE", "en_US", "ru"): SDL's list, else the LANG variable.
#pragma once

#include <string>
#include <vector>

namespace app
{
std::vector<std::string> PreferredLocales();
} // namespace app
