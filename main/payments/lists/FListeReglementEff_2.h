#pragma once
// The list, read only, of what was received in the current fiscal year, for one entity or all:
// page "Vuvovuda" gives per invoice what payments and deposits settled and what credit notes
// cancelled; page "Acomptes" the receipts of deposits whose invoice is not yet paid. The screen
// owns its data module while it is open.

#include "MListeReglement.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TGrille;
class TNavigation;

class TFrmListeReglementEff_2 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmListeReglementEff_2(QWidget* parent = nullptr);
    ~TFrmListeReglementEff_2() override;

    TMdListeReglement* Module;
    QWidget* AdvPanelEntite;
    QLabel* LblEntite;
    QComboBox* EdEntite;
    QTabWidget* AdvLstRglt;
    QWidget *PageReglements, *PageAcomptes;
    TGrille* DbgModePaiement;
    TNavigation* Navigation;
    QLabel *HCMntTotaux1, *HCMntTotaux2, *HCMntTotaux3, *HCMntTotaux4, *HCMntTotaux5;
    QLabel *HCRegle_Avoir1, *HCRegle_Avoir2, *HCTotal;
    TGrille* DBAdvGrid1;
    TNavigation* NavigationAcompte;
    QPushButton *BtnFirstAcpt, *BtnPrecAcpt, *BtnNextAcpt, *BtnLastAcpt;
    QLabel* HCMntTotauxAcpt2;
    QPushButton* BtnFermer;

    // Reads both pages again for the entity chosen and shows their totals.
    void ChargerReglementsEffectues();
    void MajBoutonsNavigation();
    void MajBoutonsNavigationAcompte();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int Resultat) override;

private:
    QWidget* CreerPageReglements();
    QWidget* CreerPageAcomptes();

    bool charge_ = false;
};

// The open list, if any.
inline TFrmListeReglementEff_2* FrmListeReglementEff_2 = nullptr;
