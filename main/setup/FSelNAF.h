#pragma once
// The activity-code picker: every code of CODE_NAF with its wording, in the table's order.

#include "FListeSelection.h"

class TFrmSelNAF : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmSelNAF(QWidget* parent = nullptr);
};

// Shows the picker; on "Valider" gives the current row's code and wording and true, otherwise
// false with both left as they were.
bool SelectCodeNAF(QString& Code, QString& Libelle);
