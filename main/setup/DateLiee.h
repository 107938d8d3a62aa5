#pragma once
// A date edit of the wizard bound to a date column: typed through the date-key filter, checked
// on leaving, and written into the column once the check accepts it (an empty text clears it).

#include "FSelection.h"

class TDataSource;

class TDateLiee : public TDateSaisie {
    Q_OBJECT
public:
    TDateLiee(TDataSource& Source, const QString& Colonne, QWidget* parent = nullptr);

    // Checks and writes what was typed; false when refused (the edit keeps the focus).
    bool Ecrire();
    // Shows the column's date again.
    void Afficher();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    TDataSource& source_;
    QString colonne_;
};
