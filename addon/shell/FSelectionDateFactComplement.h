#pragma once
// The date of a document chosen by the user: typed (through the date checks) or picked in the
// calendar; a blank date is refused with the kind's own text.

#include "FHSelection_Date.h"

#include <QDate>

class TChampDate;

// The main program has dialogs of the same names; these are the add-on's.
namespace Complement {

class TFrmSelectionDateFact : public TFrmHSelection_Date {
    Q_OBJECT
public:
    TFrmSelectionDateFact(const QString& Type_DF, QWidget* parent = nullptr);

    TChampDate* EdDate;

    // VALIDER: closes confirmed with a date the checks accept.
    void Valider();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString typeDF_;
};

// True with the chosen date; false, DateFacture untouched, when the user cancels.
bool SelectDateFact(QDate& DateFacture, const QString& Type_DF);

} // namespace Complement
