/*
 * Walks a command's needs in order and stops at the first one missing, so one call shows at most
 * one message; an empty list gives true.
 */
#include "ui/command_guards.h"

#include "platform/vcl.h"

namespace ui {

using namespace vcl;

bool allPresent(std::initializer_list<Need> needs, AfterMissing after)
{
    for (const Need& need : needs) {
        if (!need.present) {
            ShowMessage(need.missing);
            if (after == AfterMissing::TabKeyUp)
                releaseTabKey();
            return false;
        }
    }
    return true;
}

}  // namespace ui
