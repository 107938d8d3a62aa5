#pragma once
// What the receipts book and the expense book share: the search over a period (the two dates, the
// name searched, "Hors débours", the entity panel, "Rechercher"), the totals with the opening
// amounts of the period, and the first showing on the period given. Each book builds its grid,
// its buttons and its layout.

#include "LivrePeriode.h"
#include "VueReference.h"

#include <QDate>
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDateSaisie;
class TGrille;
class TNavigation;

// What the books and payments lists share: an amount label, right-aligned, and the amount it shows.
QLabel* LabelMontant(QWidget* parent, const QString& Nom);
void AfficherMontant(QLabel* Label, double Montant);

class TFrmLivrePeriode : public QDialog, public TVueListeReference {
public:
    const QDate DateDebut;
    const QDate DateFin;

    TDateSaisie* EdDateDebut;
    TDateSaisie* EdDateFin;
    QWidget* AdvPanelEntite;
    QLabel* LblEntite;
    QComboBox* EdEntite;
    QLineEdit* EdRechRef;
    QCheckBox* CbxHorsDebours;
    QPushButton* BtnRechercher;
    TNavigation* Navigation = nullptr;
    QLabel *LblMontantHT, *LblMontantTVA, *LblMontantTTC;
    QLabel *LblMontantInit, *LblMntInitHT, *LblMntInitTVA, *LblMntInitTTC;

    // Reads the list again on the fields as they stand, with its totals.
    virtual void Charger() = 0;
    // The row actions, from the current row.
    virtual void ActiverBoutons() = 0;
    void MajBoutonsNavigation();
    void MajBoutons() override;
    // The period checked, then the list read again.
    void BtnRechercherClick();

protected:
    // BulleNom is the hint of the name searched, NomInit the name of the opening amounts' caption.
    TFrmLivrePeriode(QWidget* AOwner, const QDate& DateDebut, const QDate& DateFin, const QString& BulleNom, const QString& NomInit);

    // The grid whose columns take Largeurs at the first showing.
    void DefinirGrille(TGrille* Grille, const QList<int>& Largeurs);
    TFiltresLivre Filtres() const;
    // The sums, and the opening amounts' line when AvecInit.
    void AfficherTotaux(const TTotauxLivre& Totaux, bool AvecInit);

    void showEvent(QShowEvent* event) override;

private:
    TGrille* grille_ = nullptr;
    QList<int> largeurs_;
    bool charge_ = false;
};
