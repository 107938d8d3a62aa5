#pragma once
// The deposit entry screens as their openers call them, without their widgets.

#include "VuesAcomptes.h"

// Who opens the entry screen: the deposits list, the deposit picker of an invoice, or the invoice
// itself.
enum class TOuvreurAcompte { Liste, Selecteur, Facture };

// The entry screen of that kind, modal, on the current row of MdFactures_AC->QrFactureAC (AC3: on
// the current row of MdFactures->QrRechFactAC). Visualisation opens it read only, as the list's
// view mode does; AcompteRegle tells it the deposit is paid, as the picker knows it.
void SaisirAcompte(TEcranAcompte Ecran, TOuvreurAcompte Ouvreur, bool Visualisation, bool AcompteRegle);
