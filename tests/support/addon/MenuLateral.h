#pragma once
// The side menu of an add-on window as the user sees it: an icon on each button, and, once the
// menu is open, each caption whole inside its button.

#include <QStringList>

class TCategoryButtons;

// The buttons whose icon draws nothing, by name.
QStringList IconesVides(const TCategoryButtons& Menu);
// The buttons whose caption is missing or runs to the button's edge, where it is cut, by caption.
QStringList LegendesMenuCoupees(const TCategoryButtons& Menu, int LargeurCompacte);
