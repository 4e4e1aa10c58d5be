#pragma once

#include <QString>

// The text a percentage field ends with after the user's edit left `text` in
// it and the rule, with all its nested runs, has come to rest, as the
// program's rule makes it.
QString prozentRuhelage(const QString &text, const QString &rueckfall);

// Where the field must come to rest, stated without the rule's mechanics:
// "0%".."100%" stays, a bare "0".."100" gains its "%", anything else becomes
// the reset value. The oracle of the rule's tests and fuzz target.
QString prozentSoll(const QString &text, const QString &rueckfall);
