#pragma once
// Moving the focus and running a command: the screens' half of the form helpers (opening a dialog
// is CreerFiche's).

#include "CreerFiche.h"
#include "UStdCom1.h"

#include <QStringList>

#include <functional>

class QWidget;
class TDataSet;

// Shows the containers of the control, top first, and gives it the focus; false, with nothing
// moved, when the control lies on a page of a pager that is not the page shown.
bool FocusControle(QWidget* Controle);

// The one way a screen runs a command, so that no failure reaches Qt's event loop: a silent abort
// ends it quietly, any other failure is shown as MontrerEchecEcriture tells, the key fields named
// from the dataset given, as typed codes unless Cle says the program numbered them. True when the
// command ran to its end.
bool ExecuterCommande(const std::function<void()>& Commande, TDataSet& DataSet, const QStringList& Cles = {}, TCle Cle = TCle::Saisie);
bool ExecuterCommande(const std::function<void()>& Commande);
