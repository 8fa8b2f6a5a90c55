/*
 * Fills the module's string table from a text file and turns UTF-8 literals into Big5 for
 * comparison. Both helpers keep static state for the whole run.
 */
#include "UtilStrings.h"

#include "win/Big5.h"
#include "win/Resources.h"

#include "support/Module.h"

#include <cstdlib>
#include <fstream>
#include <list>
#include <string>

void LoadUtilStrings()
{
    static bool done = false;
    if (done) return;
    done = true;
    std::ifstream in(vxtest::SourceDir() + "/resources/strings/util.txt");
    std::string line;
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        // Each entry is a number, a tab and the text; other lines are skipped.
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        std::string text;
        for (size_t i = tab + 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                text += '\n';
                ++i;
            } else {
                text += line[i];
            }
        }
        vx::SetModuleString(nullptr, static_cast<UINT>(std::stoul(line.substr(0, tab))), vx::big5::FromUtf8(text));
    }
}

const char* B5(const char8_t* utf8)
{
    // A list never moves its elements, so pointers returned earlier stay valid as more texts are
    // added.
    static std::list<std::string> kept;
    kept.push_back(vx::big5::FromUtf8(reinterpret_cast<const char*>(utf8)));
    return kept.back().c_str();
}
