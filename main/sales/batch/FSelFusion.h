#pragma once
// The base of the two merge screens, of quotes and of orders: the merge list of the base data
// module in a grid, its ticks, the four moving buttons, "Valider" that merges the ticked
// documents into one invoice and "Annuler". What the kinds do differently is a table of texts and
// flags, here for the window and in the merge module for the rest.

#include "VueParNoms.h"
#include "VuesFactures.h"

#include <QDialog>
#include <QString>

class QPushButton;
class TGrille;
class TMdFusion;
class TNavigation;

class TFrmSelFusion : public QDialog, public TVueParNoms<TVueControles> {
    Q_OBJECT
public:
    ~TFrmSelFusion() override;

    TMdFusion* Module;
    TGrille* DbgListe;
    TNavigation* Navigation;
    QPushButton *BtnTous, *BtnSelUn, *BtnOk, *BtnAnnuler;

    // The current row ticked or unticked; every row ticked, or none.
    void BtnSelUnClick();
    void BtnTousClick();
    // Merges the ticked documents; the screen closes once the invoice exists.
    void BtnOkClick();
    void MajBoutonsNavigation();

protected:
    // TypeDF "DV" for quotes, "BC" for orders.
    explicit TFrmSelFusion(const QString& TypeDF, QWidget* parent = nullptr);

    void showEvent(QShowEvent* event) override;
    void done(int Resultat) override;
    bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
    // Quotes take Enter only on the grid, orders on any control.
    bool entreeSurGrilleSeule_;
};

// The menu commands "Fusion plusieurs devis en 1 facture" (TypeDF "DV") and "Fusion plusieurs
// BdC en 1 facture" ("BC"): the customer asked, the merge list filled with the customer's
// documents of the kind, and the screen of the kind opened on it. Nothing opens when the picker
// is cancelled or when the customer has fewer than two such documents (an error box says so).
void FusionDocuments(const QString& TypeDF);
