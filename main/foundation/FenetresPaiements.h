#pragma once
// The payment-mode entry, which a payment opens to add a mode: a window of the payments folder's
// modes, so the program sets it at start. It opens the entry modally in creation mode over the
// caller; unset, the caller offers no "+".

#include <functional>

class QWidget;

inline std::function<void(QWidget* Appelant)> AjouterModePaiementFiche;
