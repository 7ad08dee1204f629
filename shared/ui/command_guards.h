// The guards of a command: what it needs before it can run, checked in order,
// with the message of the first one missing.
#pragma once

#include <QString>

#include <initializer_list>

namespace ui {

// One thing a command needs before it can run, and the message shown when it
// is missing.
struct Need {
    bool present = false;
    QString missing;
};

// What follows the message of a missing need.
enum class AfterMissing {
    Nothing,
    TabKeyUp,
};

// The guards of a command: the needs are checked in order and the first one
// missing has its message shown (then a Tab key-up where asked) and gives
// false. True when all of them are there.
bool allPresent(std::initializer_list<Need> needs, AfterMissing after = AfterMissing::Nothing);

}  // namespace ui
