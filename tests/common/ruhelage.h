#pragma once

#include <QString>

// The text a percentage field ends with after the user's edit left `text` in
// it and the rule, with all its nested runs, has come to rest: the oracle of
// the rule's tests, fuzz target and benchmark.
QString prozentRuhelage(const QString &text, const QString &rueckfall);
