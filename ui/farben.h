#pragma once

class QWidget;

// Light cyan, RGB(192, 255, 255), as window or control background, with
// black captions on it under any system palette; an option's circle stays
// white with a black dot.
void hellcyan(QWidget *w);
