#pragma once
// Fourth window of the first-run wizard: logo and its size, password, automatic backups and
// customer codes. Its "Suivant" writes the whole company setup.

#include "FenetreAssistant.h"

class TFieldBinder;
class TMdParamEcran;

class TFrmParamEcran4 : public TFenetreAssistant {
    Q_OBJECT
public:
    explicit TFrmParamEcran4(TMdParamEcran& Module, QWidget* parent = nullptr);

    // The contribution period chosen in the activity window: 'T' quarterly, 'M' monthly.
    QString PeriodeCalcul;

    QLabel* AdvPicture;
    QCheckBox *CbxForcerTailleLogo, *CbxAppMdp, *CbxSvgAuto, *CbxSvgAutoFerme, *CbxSvgRappel, *CbxPU3Dec, *CbxPrefCli;
    QLineEdit *EdLogoWidth, *EdLogoHeight, *EdNewMdp, *EdConfMdp, *EdNbJours, *EdPrefCodCli, *DBAdvEdit4;
    QButtonGroup* RgPrefCli;
    QPushButton *BtnInsererLogo, *BtnAppliquer, *BtnPrec, *BtnSuivant;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Construire();
    void Reagir();
    void InsererLogo();
    void AppliquerFormat();
    // Puts the source picture in place of the logo within the bounds; the previous logo comes
    // back when the resize fails.
    void RemplacerLogo(const QString& Source, int Largeur, int Hauteur);
    void Suivant();
    QString Valeur(const char* Colonne) const;
    void EcrireGene(const char* Colonne, const QVariant& Valeur);

    TMdParamEcran& md_;
    TFieldBinder* gene_;
    TFieldBinder* logo_;
};
