#pragma once
// The captions of a window's buttons as the user reads them: a button narrower than its caption
// and margins need, in the window's style, cuts it.

#include <QStringList>

class QWidget;

// The buttons shown in the window whose caption is cut, as "name « caption »"; empty when none is.
QStringList LegendesCoupees(const QWidget& Fenetre);
