/*
 * Declares the dialog for one tariff and its answers to TVueTarif, through which code that doesn't
 * know the dialog can point at a control, colour the margin or lock the fixed price. The private
 * handlers serve the buttons and check boxes, and done closes the pending edit on the way out.
 */
#pragma once
// The tariff window "Tarif de l'article ou de la prestation": one tariff of the
// article open in the card, its figures kept consistent by the data module's
// price chain.

#include "VuesArticles.h"

#include <QDialog>
#include <QVariant>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFieldBinder;
class TSDBLookupComboBox;

class TFrmArtTarif : public QDialog, public TVueTarif {
    Q_OBJECT
public:
    explicit TFrmArtTarif(QWidget* parent = nullptr);
    ~TFrmArtTarif() override;

    QLabel* LblCodeTarif;
    QLineEdit* EdLibCourt;
    QCheckBox* CbxTarDefaut;
    QLabel* LblPrix;
    QLineEdit* EdPrixRevient;
    // Stands in for EdPrixRevient when WArtPuUnique is set, and shows a column of the article
    // instead of the tariff.
    QLabel* EdArtPU;
    QLineEdit* EdMargeBrute;
    QLineEdit* EdPrixBrut;
    QLabel* LblEcoPart;
    QLabel* LblCotisations;
    QLabel* LblContForm;
    QLabel* LblFraisChambre;
    QLineEdit* EdPrixNet;
    QLabel* LblMargeNette;
    QLabel* Label20;
    QLabel* LblMargeEuros;
    QLineEdit* EdPrixForfaitaire;
    QCheckBox* CbxAppliquerForfait;
    QCheckBox* CbxGratuit;
    QLabel* LblTVAVente;
    TSDBLookupComboBox* EdTVAVente;
    QLabel* LblMontantTTC;
    TSDBLookupComboBox* EdCompteComptaVente;
    QPushButton* Btnfermer;
    QPushButton* BtnAnnuler;
    QPushButton* BtnEnregistrer;
    QPushButton* BtnCalcQte;

    void Montrer(const QString& Controle) override;
    void CouleurMargeNette(bool Positive) override;
    void ForfaitModifiable(bool Modifiable) override;
    void done(int Resultat) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BtnEnregistrerClick();
    void BtnAnnulerClick();
    void Offert(bool Gratuit);
    void AppliquerForfait(bool Applique);
    void EtatGratuit();

    // Saving flushes this binder alone; what article_ binds is shown in labels.
    TFieldBinder* tarif_;
    TFieldBinder* article_;
};

// Set by the constructor and emptied by the destructor, unless another window has taken the place.
inline TFrmArtTarif* FrmArtTarif = nullptr;
