#pragma once
// The window both detailed VAT reports share: the period header, a run writing the file of the
// detailed reports anew and loading it into a grid grouped by box, each box's node with the sum
// of its amounts, and the button that folds or unfolds every node. Each report gives its module
// and its build.

#include "LignesRapportDetaille.h"

#include <QDialog>

#include <functional>

class QPushButton;
class TEntetePeriode;
class TMdRapportPeriode;
class TVueGroupee;

class TFenetreRapportDetaille : public QDialog {
    Q_OBJECT
public:
    using TSortie = std::function<void(const TLigneRapportDetaille&)>;
    using TConstruire = std::function<void(const TSortie&)>;

    TEntetePeriode* Entete;
    TVueGroupee* AdvStringGrid1;
    QPushButton* BtnDeplier;
    QPushButton* BtnFermer;

    // A run for the header's dates: the file written anew, then loaded, grouped by box, open.
    void AfficherRapport();
    // The file for the header's dates, header line first; raises on a database or file failure,
    // leaving what was written.
    void ConstruireRapport();
    // All nodes closed ("Replier") or all open again.
    void BtnDeplierClick();

protected:
    // The window takes the module over.
    TFenetreRapportDetaille(QWidget* parent, TMdRapportPeriode* Module, const QString& TitreEntete, TConstruire Construire);
    void showEvent(QShowEvent* event) override;

private:
    TConstruire construire_;
};
