#pragma once
// Second window of the first-run wizard: the company's registration, activity, contribution
// period, start of activity, ACRE, overseas or Alsace-Moselle location, registers and VAT.

#include "FenetreAssistant.h"
#include "MParamEcran.h"

class QGroupBox;
class TDateLiee;
class TFieldBinder;

class TFrmParam_Ecran_1bis : public TFenetreAssistant, public TVueActivite {
    Q_OBJECT
public:
    explicit TFrmParam_Ecran_1bis(TMdParamEcran& Module, QWidget* parent = nullptr);
    ~TFrmParam_Ecran_1bis() override;

    // Set by the wizard before each showing.
    bool PrecedentExiste = true;
    bool FenetreServicesExiste = false;
    // After "Suivant": the personal-services window comes next.
    bool VersServicesPersonne = false;

    QCheckBox *CbxEnCoursImmat, *CbxAssujettiTVA, *CbxRSIBiens, *CbxRSIServ, *CbxRSIAL, *CbxCIPAVBiens, *CbxCIPAVAL, *CbxProfRglt, *CbxCGA, *CbxAccre,
        *CbxPrevLib, *CbxEntDOM, *CbxEntMGR, *CbxAlsace, *CbxMoselle, *CbxRCS, *CbxRM, *CbxSSI;
    QLineEdit *EdSIRET, *EdSIREN, *EdNAF, *EdNumTVA, *EdNumRCS, *EdNumRM, *EdAnneeRattachementSSI;
    TDateLiee *EdDateAssujettiTVA, *EdDateDebAct;
    QLabel *lblLibelleNAF, *LblNumTVA, *LblDateAssujettissement, *LblNumRCS, *LblNumRM, *LblAnneeRattachementSSI;
    QButtonGroup *RGEntCaisse, *RGCIPAVActivitePrinc, *RgPeriode, *RGApplicTVA;
    QGroupBox *GBRSI, *GBCIPAV;
    QPushButton *BtnSuivant, *BtnPrec, *BtnAide, *BtnAideSiret, *Btnaideactivite;

    int ChoixCaisse() const override;
    void ActiverSSI(bool CaseSSI, bool AnneeSSI) override;

protected:
    void showEvent(QShowEvent* event) override;
    void DemandeFermeture() override;

private:
    void Construire();
    void Reagir();
    void ChoisirCaisse(int Choix);
    void Suivant();
    bool ControlerEtCalculer();
    void Ecrire(const char* Colonne, const QVariant& Valeur);
    QString Valeur(const char* Colonne) const;
    bool DemanderLocalisation(const QString& Question);

    TMdParamEcran& md_;
    TFieldBinder* binder_;
};
