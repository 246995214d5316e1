// The modes and submodes of the ADIF list: what a log's mode column may hold. The layout check of a
// stored log asks it, so that a mode that looks like a call (JT6M, PSK2K, FST4W) is still a mode.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace AdifModi {

// One mode of the list with its submodes.
struct Mode
{
    const char* name;
    std::vector<const char*> submodi;
};

// The list, in its order.
const std::vector<Mode>& liste();
// Every name of the list, modes and submodes, upper case.
const std::vector<QString>& alleNamen();
// Whether a text (blanks around it and letter case aside) is a mode or submode of the list, or
// one of them with the letter of its tone spacing after it (Q65A as JT65A is).
bool bekannt(QStringView text);

} // namespace AdifModi
