#pragma once
// "Rapport récapitulatif des données - forcer les données": every box of a declared CA3 return in
// its computed, adjustment and declared columns, the first two typed by the user; the declared
// column and the totals follow from the module's field rules, and the save checks and stores the
// record with the list row.

#include "VueDeclaTVAForcer.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TDataSource;
class TFieldBinder;
class TMdDeclaTVA;

class TFrmDeclaTVACA3_Forcer : public QDialog, public TVueDeclaTVAForcer {
    Q_OBJECT
public:
    explicit TFrmDeclaTVACA3_Forcer(QWidget* parent = nullptr);
    ~TFrmDeclaTVACA3_Forcer() override;

    void FocaliserSaisie(const QString& NomControle) override;

    QLabel *LblEntreprise, *LblRegimeTVA;
    QPushButton *BtnEnregistrer, *BtnAnnuler, *BtnFermer;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtnEnregistrerClick();
    void BtnAnnulerClick();

    TMdDeclaTVA& module_;
    TDataSource *source_, *sourceRecap_;
    TFieldBinder *liaison_, *liaisonRecap_;
};

inline TFrmDeclaTVACA3_Forcer* FrmDeclaTVACA3_Forcer = nullptr;
