#pragma once
// The member companies of the cooperative: the list of COOP_ENTREPRISE, and "CREER", which appends
// a member whose detail takes a SIRET that "Enregistrer" looks up at INSEE to fill the member from
// its establishment. The add-on's main window opens it when the business is a cooperative.

#include "FListeDetail.h"

class QLineEdit;
class TMdCooperative_Ent;

class TFrmCooperative_Ent : public TFrmListeDetail {
    Q_OBJECT
public:
    explicit TFrmCooperative_Ent(QWidget* parent = nullptr);
    ~TFrmCooperative_Ent() override;

    TMdCooperative_Ent* const Module;
    QLineEdit* const EdSIRET;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ActCreerExecute();
    void BtnEnregistrerClick();
};

inline TFrmCooperative_Ent* FrmCooperative_Ent = nullptr;
