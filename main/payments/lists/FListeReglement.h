#pragma once
// The list, read only, of the invoices and deposit invoices still awaited, for one entity or all,
// with what was received of each and what is still awaited. The screen owns its data module
// while it is open.

#include "MListeReglement.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class TGrille;
class TNavigation;

class TFrmListeReglement : public QDialog {
    Q_OBJECT
public:
    explicit TFrmListeReglement(QWidget* parent = nullptr);
    ~TFrmListeReglement() override;

    TMdListeReglement* Module;
    QWidget* AdvPanelEntite;
    QLabel *LblEntite, *LblTotaux, *LblMontant, *LblRegle, *LblEnAtt;
    QComboBox* EdEntite;
    TGrille* DbgFD;
    TNavigation* Navigation;
    QPushButton *BtnFirst, *BtnPrec, *BtnSuiv, *BtnLast;
    QPushButton* BtnFermer;

    // Reads the list again for the entity chosen and shows its totals.
    void ChargerReglementsEnAttente();
    void MajBoutonsNavigation();
    // The columns sized to the numbering settings and to whether documents carry an object.
    void AjusterColonnes();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int Resultat) override;

private:
    bool charge_ = false;
};

// The open list, if any.
inline TFrmListeReglement* FrmListeReglement = nullptr;

// The list's data module published while it lives, the data-changed flag cleared; the main
// window's figures refreshed when the list closes after a receipt was saved.
void PublierModuleListe(TMdListeReglement* Module);
void RetirerModuleListe(TMdListeReglement* Module);
