#pragma once
// The contributions over a free period in one design for the three activities: goods only
// (`TFrmChargeImp_Biens`), goods and services (`TFrmChargeImp`), services only
// (`TFrmChargeImp_Serv`); a grid of the rows, their totals and the company's contribution settings.

#include <QDate>
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TGrille;
class TMdCharges;

enum class TActiviteCharges { Biens, BiensServices, Services };

class TFrmChargeImpBase : public QDialog {
    Q_OBJECT
public:
    TFrmChargeImpBase(TActiviteCharges Activite, TMdCharges* Md, const QDate& D1, const QDate& D2, QWidget* parent);
    ~TFrmChargeImpBase() override;

    TGrille* DbgChrgImp;
    // Null where the variant has none.
    QLabel *LblTotBiens = nullptr, *LblTotServ = nullptr, *LblTotCSBiens = nullptr, *LblTotCSServ = nullptr;
    QLabel *LblTotMntForm, *LblMntTotFP, *LblTotMntFC, *LblMntTotFC, *LblMntTotChrgSoc, *LblTotalCharges;
    QCheckBox *CbxAccre, *CbxPrevLib, *CbxDom;
    QLabel* LblEntCaisse;
    QLabel* LblDateDebAccre;
    QGroupBox *GBRSI, *GBCIPAV;
    QCheckBox *CbxRSIBiens, *CbxRSIServ, *CbxRSIAL, *CbxCIPAVBiens, *CbxCIPAVAL, *CbxProfRglt = nullptr;
    QLabel* RGCIPAVActivitePrinc;
    QPushButton *BtnAfficherDetail, *BtnFermer;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AfficherTotaux();
    void AfficherActivites();

    TActiviteCharges activite_;
    TMdCharges* md_;
    QDate d1_, d2_;
};

class TFrmChargeImp_Biens : public TFrmChargeImpBase {
    Q_OBJECT
public:
    TFrmChargeImp_Biens(TMdCharges* Md, const QDate& D1, const QDate& D2, QWidget* parent = nullptr)
        : TFrmChargeImpBase(TActiviteCharges::Biens, Md, D1, D2, parent)
    {
    }
};

class TFrmChargeImp : public TFrmChargeImpBase {
    Q_OBJECT
public:
    TFrmChargeImp(TMdCharges* Md, const QDate& D1, const QDate& D2, QWidget* parent = nullptr)
        : TFrmChargeImpBase(TActiviteCharges::BiensServices, Md, D1, D2, parent)
    {
    }
};

class TFrmChargeImp_Serv : public TFrmChargeImpBase {
    Q_OBJECT
public:
    TFrmChargeImp_Serv(TMdCharges* Md, const QDate& D1, const QDate& D2, QWidget* parent = nullptr)
        : TFrmChargeImpBase(TActiviteCharges::Services, Md, D1, D2, parent)
    {
    }
};

// The window of the company's activity code, shown modally; none for a code outside the three
// groups.
void AfficherChargeImp(QWidget* Owner, TMdCharges* Md, const QDate& D1, const QDate& D2);
